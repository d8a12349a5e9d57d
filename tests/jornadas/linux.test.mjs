// The journeys on the Linux program, in its real window.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { describe } from 'node:test';

import { esperar } from '../../tools/condutor/esperar.mjs';
import { iniciar_no_linux } from '../../tools/condutor/linux.mjs';
import { EM_PARALELO, jornada } from './cenario.mjs';
import { jornada_da_janela } from './janela.mjs';
import { jornadas_do_jogo } from './jogo.mjs';
import { jornada_da_recusa } from './recusa.mjs';

// Notes a line for each run, with a tab between the arguments.
const XDG_OPEN = `#!/bin/sh\nIFS='\t'\necho "$*" >>"$0.diario"\n`;

const LINUX = {
  iniciar({ casa }, ambiente) {
    writeFileSync(join(casa, 'xdg-open'), XDG_OPEN, { mode: 0o755 });
    return iniciar_no_linux(casa, { ...ambiente, PATH: casa + delimiter + process.env.PATH });
  },

  caminho: (arquivo) => arquivo,

  pastas_abertas({ casa }) {
    const diario = join(casa, 'xdg-open.diario');
    const linhas = existsSync(diario) ? readFileSync(diario, 'utf8').split('\n').slice(0, -1) : [];
    return linhas.map((linha) => linha.split('\t'));
  },

  canal: (janela, texto) =>
    new Promise((seguir) => {
      const pedido = Object.assign(new janela.XMLHttpRequest(), { onloadend: () => seguir() });
      pedido.open('GET', `lunaveil://app/.mensagem?${encodeURIComponent(texto)}`);
      pedido.send();
    }),
};

describe('the Linux program', EM_PARALELO, () => {
  jornadas_do_jogo(LINUX);
  jornada_da_recusa(LINUX);
  jornada_da_janela(LINUX);

  jornada(LINUX, 'no display ends the start with a report', async ({ casa }) => {
    const processo = iniciar_no_linux(casa, { DISPLAY: '' });
    await esperar('the report', () => /^erro ao abrir o Lunaveil: /m.test(processo.relato));
    assert.equal(await processo.fim, 'SIGABRT');
  });
});
