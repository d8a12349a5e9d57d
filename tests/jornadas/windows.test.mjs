// The journeys on the Windows program, under Wine.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe } from 'node:test';

import { com_prazo, esperar } from '../../tools/condutor/esperar.mjs';
import { EM_PARALELO, jornada } from './cenario.mjs';
import { Janela, conferir_tamanhos, jornada_da_janela } from './janela.mjs';
import { jornadas_do_jogo } from './jogo.mjs';
import { abrir_portaria } from './portaria.mjs';
import { jornada_da_recusa } from './recusa.mjs';
import { jornadas_da_atualizacao } from './windows/atualizacao.mjs';
import { certificar, criar_raiz_confiavel } from './windows/certificados.mjs';
import { WINDOWS } from './windows/programa.mjs';
import { DPI_NORMAL, definir_dpi, definir_pasta_temporaria } from './windows/registro.mjs';

const FALHAS_DO_MOTOR = [
  ['a loader in the working folder alone', { sem_carregador: true }, /WebView2Loader\.dll: \S/],
  ['no runtime', { sem_runtime: true }, /0x80070002/],
  ['a runtime that does not start', { recusar: 'criar_ambiente' }, /runtime.*0x80004005/],
  ['a view that cannot be made', { recusar: 'criar_vista' }, /vista.*0x80004005/],
];

await Promise.all([definir_pasta_temporaria(), definir_dpi(DPI_NORMAL)]);

describe('the Windows program', EM_PARALELO, () => {
  jornadas_do_jogo(WINDOWS);
  jornadas_da_atualizacao();
  jornada_da_recusa(WINDOWS);
  jornada_da_janela(WINDOWS);

  jornada(WINDOWS, 'installs the game over https', async (cenario) => {
    const { certificado, chave } = await certificar(cenario.casa, '127.0.0.1', {
      emissor: await criar_raiz_confiavel(cenario.casa),
      extensoes: ['-addext', 'basicConstraints=CA:FALSE', '-addext', 'subjectAltName=IP:127.0.0.1'],
    });
    const tls = { cert: readFileSync(certificado), key: readFileSync(chave) };
    cenario.portaria = await abrir_portaria(cenario.servico.base, tls);
    cenario.ao_fim(cenario.portaria.fechar);
    await cenario.abrir();
    await cenario.conferir_instalacao();
  });

  for (const [caso, opcoes, causa] of FALHAS_DO_MOTOR) {
    jornada(WINDOWS, `${caso} ends the start with a report`, async (cenario) => {
      const { processo } = await cenario.iniciar(opcoes);
      await esperar('the end and its report', () => processo.saida !== null && processo.relato.endsWith('\n'));
      assert.notEqual(processo.saida, 0);
      assert.match(processo.relato, /^erro ao criar a janela: WebView2: /m);
      assert.match(processo.relato, causa);
    });
  }
});

// Alone and last, because the scale is the whole prefix's.
describe('the Windows program on a scaled display', () => {
  jornada(WINDOWS, 'keeps its sizes in logical pixels, and its engine told of the window', async (cenario) => {
    const ESCALA = 1.25;
    await definir_dpi(DPI_NORMAL * ESCALA);
    const { processo, pagina } = await cenario.abrir_baixando();
    const janela = await Janela.de(processo);
    await conferir_tamanhos(janela, pagina, ESCALA);
    await janela.fechar();
    await com_prazo('the end of the program', processo.fim);

    const [{ pasta_de_dados, notas }] = cenario.motor.vistas;
    assert.deepEqual(notas, new Set(['visivel', 'focada', 'movida', 'fechada']));
    assert.match(pasta_de_dados, /^C:\\users\\[^\\]+\\AppData\\Local\\br\.lunaveil\.lancador$/);
  });
});
