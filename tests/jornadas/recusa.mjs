// The journey of a game page that tries to be the launcher page, for either program.
import assert from 'node:assert/strict';

import { esperar } from '../../tools/condutor/esperar.mjs';
import { erro_de, jornada } from './cenario.mjs';

const COMANDOS = ['verificar', 'baixar', 'pausar', 'jogar', 'abrir_pasta', 'novo_exe', 'atualizar_exe'];

// From now on `window.entregas` notes each call of the bridge's two entrances, which no script can wrap.
async function vigiar_entregas(pagina) {
  await pagina.avaliar(() => (window.entregas = []));
  await pagina.devtools.send('Debugger.enable');
  for (const entrada of ['resposta', 'evento']) {
    const { result } = await pagina.devtools.send('Runtime.evaluate', { expression: `__lunaveilPonte.${entrada}` });
    const condition = `!entregas.push('${entrada}')`;
    await pagina.devtools.send('Debugger.setBreakpointOnFunctionCall', { objectId: result.objectId, condition });
  }
}

export function jornada_da_recusa(programa) {
  // `janela` is the expression for a window. The message claims the launcher's origin, for what that is worth.
  const enviar_cru = (pagina, janela, comando, origem) =>
    pagina.avaliar(`(texto) => (${programa.canal})(${janela}, texto)`, JSON.stringify({ id: 'cru', comando, origem }));

  jornada(programa, 'the game page and its frame run no command and hear nothing', async (cenario) => {
    const { servico, portaria } = cenario;
    const { pagina } = await cenario.abrir_baixando();
    const origem = await pagina.avaliar(() => location.origin);

    // The launcher page leaves with a download under way and a call unanswered, and by the raw channel, which
    // shows that the channel works for a page that may use it.
    const soltar_manifesto = portaria.reter(/completo\.json/);
    await pagina.avaliar(() => void LunaveilCasca.invoke('verificar'));
    await enviar_cru(pagina, 'window', 'jogar');
    await pagina.resultado_do_jogo();
    await vigiar_entregas(pagina);
    const consultas = () => servico.pedidos.filter(({ caminho }) => /(completo|Setup)\.(json|exe)$/.test(caminho));
    const antes = consultas().length;
    soltar_manifesto();
    await esperar('the check that the launcher page left behind', () => consultas().length > antes);

    // A pause that got through would keep the download from ever ending.
    const oferta = { url: `${portaria.base}assets/Lunaveil-Setup.exe`, versao: '9' };
    for (const comando of COMANDOS)
      assert.equal(await erro_de(pagina, comando, oferta), `comando não permitido: ${comando}`);
    const ouvir = () => pagina.avaliar(() => LunaveilCasca.listen('progresso', () => {}).then(() => null, String));
    assert.equal(await ouvir(), 'comando não permitido: eventos:ouvir');
    servico.liberar();
    await cenario.conferir_instalacao();
    // Its answer comes after the download's events.
    await ouvir();
    const recusas = Array(COMANDOS.length + 2).fill('resposta');
    assert.deepEqual(await pagina.avaliar(() => window.entregas), recusas);

    const globais = await pagina.avaliar(() =>
      [window, frames[0]].map((janela) => ['LunaveilCasca', 'VXConfigDesktop'].filter((nome) => nome in janela)),
    );
    assert.deepEqual(globais, [['LunaveilCasca', 'VXConfigDesktop'], []]);
    for (const janela of ['window', 'frames[0]']) {
      for (const comando of COMANDOS) await enviar_cru(pagina, janela, comando, origem);
    }
    await ouvir();
    assert.ok(await pagina.avaliar(() => window.entregas), 'the page was not opened anew');
    assert.equal(consultas().length, antes + 1);
    assert.deepEqual(programa.pastas_abertas(cenario), []);
  });
}
