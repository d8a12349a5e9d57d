// The page in a launcher's window, reached through the debugging port that LV_DEPURAR opens.
import { randomInt } from 'node:crypto';
import { once } from 'node:events';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';

import CDP from 'chrome-remote-interface';

import { com_prazo, esperar } from './esperar.mjs';

const LOOPBACK = '127.0.0.1';
// Below the ports that the system hands out itself, one of which could be taken before the engine binds it.
const PORTAS = [10_000, 32_000];

export function escolher_porta() {
  return esperar('a free port', async () => {
    const porta = randomInt(...PORTAS);
    const servidor = createServer().listen(porta, LOOPBACK);
    const livre = await once(servidor, 'listening').catch(() => false);
    await new Promise((seguir) => servidor.close(seguir));
    return livre && porta;
  });
}

// Runs in the launcher page. Some views last two seconds, so asking now and then could miss them.
function relatar_vistas() {
  const texto = (gancho) => document.querySelector(`[data-${gancho}]`).textContent;
  const relatar = () => window.relatar_vista(['selo', 'titulo', 'numeros', 'arquivo'].map(texto).join(' | '));
  new MutationObserver(relatar).observe(document.body, { subtree: true, childList: true });
  relatar();
}

export class Pagina {
  // What the launcher page has shown, oldest first: "badge | title | numbers | file".
  vistas = [];
  #processo;

  // Waits for the launcher page. Every wait ends early if `processo` does.
  static async abrir(porta, processo) {
    const pagina = new Pagina();
    pagina.#processo = processo;
    const endereco = { host: LOOPBACK, port: porta };
    const target = await pagina.#esperar('the launcher page', async () => {
      const alvos = await CDP.List(endereco).catch(() => []);
      return alvos.find(({ url, title }) => url.endsWith('/index.html') && title === 'Lunaveil');
    });
    pagina.devtools = await CDP({ ...endereco, target, local: true });
    pagina.devtools.on('Runtime.bindingCalled', ({ name, payload }) => {
      if (name === 'relatar_vista') pagina.vistas.push(payload);
    });
    await pagina.esperar(() => document.readyState === 'complete');
    await pagina.devtools.send('Runtime.enable');
    await pagina.devtools.send('Runtime.addBinding', { name: 'relatar_vista' });
    await pagina.avaliar(relatar_vistas);
    return pagina;
  }

  // Calls `funcao` in the page. Arguments and result travel as JSON.
  async avaliar(funcao, ...argumentos) {
    const expression = `(${funcao})(...${JSON.stringify(argumentos)})`;
    const avaliacao = this.devtools.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    const { result, exceptionDetails } = await com_prazo(expression, avaliacao);
    if (exceptionDetails) throw new Error(`in the page: ${result.description ?? result.value}`);
    return result.value;
  }

  // Until `funcao` gives something truthy. It may throw meanwhile, as it does between two documents.
  esperar(funcao, ...argumentos) {
    return this.#esperar(`${funcao} of ${JSON.stringify(argumentos)}`, () =>
      this.avaliar(funcao, ...argumentos).catch(() => false),
    );
  }

  // Until the launcher page has shown such a view, at any time.
  mostrou(padrao, prazo_ms) {
    return this.#esperar(`the view ${padrao}`, () => this.vistas.find((vista) => padrao.test(vista)), prazo_ms);
  }

  // What the sample game's page made of the local server's answers.
  resultado_do_jogo() {
    return this.esperar(() => document.body.dataset.estado && window.resultado);
  }

  async fotografar(arquivo) {
    const { data } = await com_prazo('a screenshot', this.devtools.send('Page.captureScreenshot'));
    await writeFile(arquivo, data, 'base64');
  }

  #esperar(descricao, condicao, prazo_ms) {
    return esperar(
      () => `${descricao}; the last view was: ${this.vistas.at(-1)}\n${this.#processo.relato}`,
      async () => (await condicao()) || this.#processo.exigir_vivo(),
      prazo_ms,
    );
  }
}
