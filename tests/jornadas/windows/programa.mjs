// The Windows program as the journeys drive it: the shipped file under Wine, with the relay for its loader.
import assert from 'node:assert/strict';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Processo } from '../../../tools/condutor/processo.mjs';
import { iniciar_motor } from './motor.mjs';

const compilado = (nome) => fileURLToPath(new URL(`../../../build/windows/${nome}`, import.meta.url));
export const LANCADOR = compilado('Lunaveil.exe');
export const TESTEMUNHA = compilado('apoio/testemunha.exe');
const CARREGADOR = 'WebView2Loader.dll';
// In the working folder of every run, where a download could have put them.
const ISCAS = ['explorer.exe', 'cmd.exe', 'ping.exe'];

const caminho = (arquivo) => `Z:${arquivo.replaceAll('/', '\\')}`;
const diario = ({ casa }) => join(casa, 'diario.txt');

// A line for each run of the stand-in setup or of a decoy.
export function testemunhos(cenario) {
  return existsSync(diario(cenario)) ? readFileSync(diario(cenario), 'utf16le').split('\n').slice(0, -1) : [];
}

// Wine gives each of its processes the Windows command line, split into arguments.
function argumentos_do_processo(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').filter(Boolean);
  } catch {
    return [];
  }
}

export const WINDOWS = {
  // Leaves the engine in `cenario.motor`.
  async iniciar(cenario, ambiente, { sem_carregador, sem_runtime, recusar }) {
    const [pasta, cwd] = ['Programas & utilitários', 'Downloads'].map((nome) => join(cenario.casa, nome));
    const programa = join(pasta, 'Lunaveil.exe');
    if (!existsSync(programa)) {
      for (const nova of [pasta, cwd]) mkdirSync(nova);
      copyFileSync(LANCADOR, programa);
      copyFileSync(compilado(`apoio/${CARREGADOR}`), join(sem_carregador ? cwd : pasta, CARREGADOR));
      for (const isca of ISCAS) copyFileSync(TESTEMUNHA, join(cwd, isca));
    }

    cenario.motor = await iniciar_motor(recusar);
    cenario.ao_fim(cenario.motor.fechar);
    const do_teste = {
      RELE_PORTA: sem_runtime ? undefined : cenario.motor.porta,
      TESTEMUNHA_DIARIO: caminho(diario(cenario)),
      TESTEMUNHA_LANCADOR: caminho(programa),
    };
    return new Processo('wine', [programa], { ambiente: { ...ambiente, ...do_teste }, cwd });
  },

  caminho,

  // Wine's file manager stays open until its server ends.
  pastas_abertas(cenario) {
    assert.deepEqual(testemunhos(cenario), [], 'no decoy has run');
    const linhas = readdirSync('/proc').map(argumentos_do_processo);
    const nossa = ([programa, pasta]) =>
      /^C:\\windows\\explorer\.exe$/i.test(programa) && pasta?.includes(caminho(cenario.casa));
    return linhas.filter(nossa).map((linha) => linha.slice(1));
  },

  canal: (janela, texto) => janela.chrome.webview.postMessage(texto),
};
