// The other end of the relay in tests/windows/rele: does in Chromium what the program asks of its engine.
import { once } from 'node:events';
import { createServer } from 'node:net';
import { createInterface } from 'node:readline';

import { abrir_navegador } from '../../apoio/navegador.mjs';
import { DPI_NORMAL } from './registro.mjs';

const S_OK = 0;
const E_FAIL = 0x80004005;

// Every frame gets the channel, and only what the top document sends is passed on.
const SCRIPT_DO_CANAL = `(window.chrome ??= {}).webview = { postMessage: (texto) => window.ao_rele(texto) };`;

// The engine of one run of the program. The methods from `criar_ambiente` on are the relay's messages.
class Vista {
  pasta_de_dados;
  // What the program has said of the view: visivel, focada, movida, fechada.
  notas = new Set();
  #soquete;
  #recusar;
  #navegador;
  #devtools;
  #filtros = [];
  #fila = Promise.resolve();

  constructor(soquete, recusar) {
    this.#soquete = soquete.setNoDelay();
    this.#recusar = recusar;
    // A killed program resets the connection.
    soquete.on('error', () => {});
    createInterface({ input: soquete })
      .on('error', () => {})
      .on('line', (linha) => this.#receber(linha));
  }

  async fechar() {
    this.#soquete.destroy();
    await (await this.#navegador)?.close();
  }

  #receber(linha) {
    const [verbo, ...campos] = linha.split(' ').map((campo) => Buffer.from(campo, 'hex'));
    if (`${verbo}` === this.#recusar) return this.#enviar('concluir', campos[0], E_FAIL, '');
    // Out of turn: the browser holds other commands while a document waits for its response.
    if (['notar', 'responder'].includes(`${verbo}`)) return this[verbo](...campos);
    this.#fila = this.#fila.then(() => this[verbo](...campos)).catch((falha) => this.#desistir(falha));
  }

  // The relay ends a program that has lost its connection, and so the test fails.
  #desistir(falha) {
    if (!this.#soquete.destroyed) console.error(falha);
    this.#soquete.destroy();
  }

  #enviar(...campos) {
    this.#soquete.write(`${campos.map((campo) => Buffer.from(`${campo}`).toString('hex')).join(' ')}\n`);
  }

  // Who sent a message is what the browser knows of its context, whatever the page says.
  #repassar_mensagens() {
    let topo;
    const enderecos = new Map();
    this.#devtools.on('Page.frameNavigated', ({ frame }) => (topo = frame.parentId ? topo : frame));
    this.#devtools.on('Runtime.executionContextCreated', ({ context }) => {
      enderecos.set(context.id, context.auxData.frameId === topo?.id && topo.url);
    });
    this.#devtools.on('Runtime.bindingCalled', ({ name, executionContextId, payload }) => {
      const remetente = enderecos.get(executionContextId);
      if (name === 'ao_rele' && remetente) this.#enviar('mensagem', remetente, payload);
    });
  }

  async criar_ambiente(id, pasta_de_dados, argumentos) {
    this.pasta_de_dados = `${pasta_de_dados}`;
    this.#navegador = abrir_navegador(`${argumentos}`.split(' '));
    await this.#navegador;
    this.#enviar('concluir', id, S_OK, '');
  }

  async criar_vista(id) {
    const pagina = await (await this.#navegador).newPage({ viewport: null });
    this.#devtools = await pagina.context().newCDPSession(pagina);
    this.#repassar_mensagens();
    this.#devtools.on('Fetch.requestPaused', ({ requestId, request }) =>
      this.#enviar('pedido', requestId, request.url),
    );
    await this.#devtools.send('Page.enable');
    await this.#devtools.send('Runtime.enable');
    await this.#devtools.send('Runtime.addBinding', { name: 'ao_rele' });
    await this.instalar(id, SCRIPT_DO_CANAL);
  }

  async instalar(id, script) {
    const { identifier } = await this.#devtools.send('Page.addScriptToEvaluateOnNewDocument', { source: `${script}` });
    this.#enviar('concluir', id, S_OK, identifier);
  }

  async filtrar(padrao) {
    this.#filtros.push({ urlPattern: `${padrao}` });
    await this.#devtools.send('Fetch.enable', { patterns: this.#filtros });
  }

  async limitar(largura, altura, dpi) {
    const escala = dpi / DPI_NORMAL;
    const [width, height] = [largura, altura].map((lado) => Math.round(lado / escala));
    await this.#devtools.send('Emulation.setDeviceMetricsOverride', {
      width,
      height,
      deviceScaleFactor: escala,
      mobile: false,
    });
  }

  // The rest hold up nothing, and a command may fail by losing its document.

  notar(nota) {
    this.notas.add(`${nota}`);
  }

  navegar(url) {
    this.#devtools.send('Page.navigate', { url: `${url}` }).catch(() => {});
  }

  executar(id, script) {
    this.#devtools.send('Runtime.evaluate', { expression: `${script}`, returnByValue: true }).then(
      ({ result }) => this.#enviar('concluir', id, S_OK, JSON.stringify(result.value ?? null)),
      () => this.#enviar('concluir', id, E_FAIL, ''),
    );
  }

  responder(id, status, cabecalhos, corpo) {
    const responseHeaders = [...`${cabecalhos}`.matchAll(/^(.+?): (.*)$/gm)].map(([, name, value]) => ({
      name,
      value,
    }));
    const resposta = {
      requestId: `${id}`,
      responseCode: Number(status),
      responseHeaders,
      body: corpo.toString('base64'),
    };
    this.#devtools.send('Fetch.fulfillRequest', resposta).catch(() => {});
  }
}

// `vistas` gains one for each program that connects. The step named by `recusar` fails through its handler.
export async function iniciar_motor(recusar) {
  const vistas = [];
  const servidor = createServer((soquete) => vistas.push(new Vista(soquete, recusar))).listen(0, '127.0.0.1');
  await once(servidor, 'listening');
  return {
    porta: servidor.address().port,
    vistas,
    async fechar() {
      servidor.close();
      await Promise.all(vistas.map((vista) => vista.fechar()));
    },
  };
}
