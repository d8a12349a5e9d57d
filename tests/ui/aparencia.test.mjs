import assert from 'node:assert/strict';

import { OFERTA, grupo } from './lancador.mjs';

// The rounded [width, height] of each visible element that matches.
const medidas = (lancador, seletor) =>
  lancador.pagina.$$eval(`${seletor}:visible`, (todos) => todos.map((um) => [um.offsetWidth, um.offsetHeight]));

grupo('layout', (caso) => {
  caso('both pictures load and keep their proportions', async (lancador) => {
    const originais = await lancador.pagina.$$eval('img', (todas) => todas.map((uma) => [uma.naturalWidth, uma.naturalHeight]));
    assert.deepEqual(originais, [[720, 405], [256, 256]]);
    assert.deepEqual(await medidas(lancador, 'img'), [[300, 169], [44, 44]]);
  });

  caso('the buttons that show share their row evenly', async (lancador) => {
    const larguras = async () => (await medidas(lancador, '.ln-btn')).map(([largura]) => largura);
    await lancador.responder('novo_exe', OFERTA);
    assert.deepEqual(await larguras(), [280, 280]);
    await lancador.emitir('pausado');
    assert.deepEqual(await larguras(), [570]);
  });

  caso('the column fits the smallest window, however long a file name is', async (lancador) => {
    await lancador.seguir_plano();
    const antes = await medidas(lancador, 'main');
    await lancador.progresso(1, 2, 'pasta comprida/'.repeat(40));
    assert.deepEqual(await medidas(lancador, 'main'), antes);

    const coluna = await lancador.pagina.locator('main').boundingBox();
    assert.deepEqual([coluna.x, coluna.width], [170, 620]);
    assert.ok(coluna.y >= 0 && coluna.y + coluna.height <= 540, JSON.stringify(coluna));
  });
});
