// The launcher page in Chromium, with the test in the program's place: a call stays unanswered and
// the clock stands still until the test says otherwise.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { abrir_navegador } from '../apoio/navegador.mjs';

const ENDERECO = new URL('../../ui/index.html', import.meta.url).href;
const INSTANTE_INICIAL = new Date('2030-01-01T00:00:00Z');

export const MB = 1024 * 1024;
export const LINHA_VAZIA = '\u00a0';
export const OFERTA = { versao: '1.2.0', atual: '1.1.3', url: 'https://servico.test/Lunaveil-Setup.exe' };
export const PLANO = {
  versao: '0123456789abcdef',
  pronto: false,
  offline: false,
  instalado: false,
  faltam: 1200,
  ja_feito: 100 * MB,
  bytes: 300 * MB,
  total: 1536 * MB,
};

// Runs in the page, before its script.
function instalar_casca(configuracao) {
  const casca = { chamadas: [], pendentes: {}, ouvintes: {}, online: true };
  window.casca = casca;
  if (configuracao) window.VXConfigDesktop = configuracao;
  Object.defineProperty(navigator, 'onLine', { get: () => casca.online });
  window.LunaveilCasca = {
    invoke: (nome, argumentos) =>
      new Promise((cumprir, rejeitar) => {
        casca.chamadas.push(argumentos ? [nome, argumentos] : nome);
        casca.pendentes[nome] = { cumprir, rejeitar };
      }),
    listen: async (evento, ouvinte) => {
      casca.ouvintes[evento] = ouvinte;
    },
  };
}

// Runs in the page.
function ler_tela() {
  const gancho = (nome) => document.querySelector(`[data-${nome}]`);
  const textos = ['selo', 'titulo', 'numeros', 'arquivo', 'versao'].map((nome) => [nome, gancho(nome).textContent]);
  const botoes = [...document.querySelectorAll('section button')].filter((botao) => botao.offsetWidth > 0);
  return {
    ...Object.fromEntries(textos),
    tipo: gancho('selo').dataset.tipo ?? null,
    barra: [gancho('preenche').style.width, gancho('barra').getAttribute('aria-valuenow')],
    botoes: botoes.map((botao) => botao.textContent),
    pulando: getComputedStyle(gancho('gotin')).animationName === 'pula',
    foco: document.activeElement.dataset.acao ?? null,
  };
}

function dirigir(pagina) {
  const encerrar = (nome, modo, valor) =>
    pagina.evaluate(([nome, modo, valor]) => window.casca.pendentes[nome][modo](valor), [nome, modo, valor]);

  const lancador = {
    pagina,
    responder: (nome, valor) => encerrar(nome, 'cumprir', valor),
    rejeitar: (nome, texto) => encerrar(nome, 'rejeitar', texto),
    emitir: (event, payload = null) =>
      pagina.evaluate((evento) => window.casca.ouvintes[evento.event](evento), { event, payload }),
    progresso: (feito, total, arquivo = '') => lancador.emitir('progresso', { feito, total, arquivo }),
    avancar: (ms) => pagina.clock.runFor(ms),
    clicar: (texto) => pagina.getByRole('button', { name: texto, exact: true }).click(),
    rede: (online) => pagina.evaluate((online) => (window.casca.online = online), online),
    avisar_online: () => pagina.evaluate(() => window.dispatchEvent(new Event('online'))),

    // Compares the named facts of the screen and no others.
    async mostra(esperado) {
      const tela = await pagina.evaluate(ler_tela);
      assert.deepEqual(Object.fromEntries(Object.keys(esperado).map((nome) => [nome, tela[nome]])), esperado);
    },

    // Compares all calls made since the last comparison.
    async chamou(...esperadas) {
      assert.deepEqual(await pagina.evaluate(() => window.casca.chamadas.splice(0)), esperadas);
    },

    // From the start past the game check, forgetting the calls on the way.
    async seguir_plano(mudancas = {}) {
      await lancador.responder('novo_exe', null);
      await lancador.responder('verificar', { ...PLANO, ...mudancas });
      await pagina.evaluate(() => window.casca.chamadas.splice(0));
    },
  };
  return lancador;
}

export async function abrir_lancador(navegador, { configuracao = { lunaveilExe: '1.1.3' } } = {}) {
  // Not a Brazilian locale: the page's number signs must not come from the machine's.
  const pagina = await navegador.newPage({ viewport: { width: 960, height: 540 }, locale: 'en-US' });
  await pagina.clock.install({ time: 0 });
  await pagina.clock.pauseAt(INSTANTE_INICIAL);
  await pagina.addInitScript(instalar_casca, configuracao);
  await pagina.goto(ENDERECO);
  return dirigir(pagina);
}

// A group of tests that share a browser. `definir` gets `caso(title, body, options)`, whose body
// gets a newly loaded page and fails on any uncaught error in it.
export function grupo(titulo, definir) {
  describe(titulo, () => {
    let navegador;
    before(async () => (navegador = await abrir_navegador()));
    after(() => navegador?.close());
    definir((nome, corpo, opcoes) =>
      it(nome, async () => {
        const lancador = await abrir_lancador(navegador, opcoes);
        try {
          await corpo(lancador);
          assert.deepEqual(await lancador.pagina.pageErrors(), []);
        } finally {
          await lancador.pagina.close();
        }
      }),
    );
  });
}
