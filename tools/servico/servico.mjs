// A stand-in for the game service, on loopback: a development aid, no part of the program.
import { once } from 'node:events';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';

import { ENTRADAS_REMOTAS, gerar_jogo } from './jogo.mjs';
import { Remessas } from './remessas.mjs';

const BASE = '/jogar-agora/';
const ARQUIVOS = `${BASE}completo/arquivos/`;
// Where the launcher looks for remote entries when its base URL ends like ours.
const REMOTO = '/grf/';
// Long enough to watch the bar move and to press the pause button.
const DURACAO_PADRAO_S = 8;
// The launcher turns down a shorter setup before it looks at the signature.
const BYTES_INSTALADOR = 100_000;

const BINARIO = 'application/octet-stream';
const HTML = 'text/html; charset=utf-8';
const PAGINA = new Map(
  [
    ['api.html', HTML],
    ['quadro.html', HTML],
    ['cliente.css', 'text/css; charset=utf-8'],
    ['cliente.js', 'text/javascript; charset=utf-8'],
  ].map(([nome, tipo]) => [BASE + nome, { tipo, corpo: readFileSync(new URL(`pagina/${nome}`, import.meta.url)) }]),
);

const NAO_ENCONTRADO = { status: 404 };
const json = (valor) => ({ tipo: 'application/json', corpo: Buffer.from(JSON.stringify(valor)) });

function instalador_inofensivo() {
  const instalador = Buffer.alloc(BYTES_INSTALADOR);
  instalador.write('MZ');
  return instalador;
}

function decodificar_caminho(alvo) {
  const [caminho] = alvo.split('?');
  try {
    return decodeURIComponent(caminho);
  } catch {
    return caminho;
  }
}

function arquivo_do_jogo(dados, range) {
  if (!dados) return NAO_ENCONTRADO;
  const limites = /^bytes=(\d+)-(\d*)$/.exec(range ?? '');
  if (!limites) return { corpo: dados, dosado: true };

  const inicio = Number(limites[1]);
  const fim = Math.min(Number(limites[2] || Infinity), dados.length - 1);
  if (inicio > fim) return { status: 416, extras: { 'Content-Range': `bytes */${dados.length}` } };
  const extras = { 'Content-Range': `bytes ${inicio}-${fim}/${dados.length}` };
  return { status: 206, extras, corpo: dados.subarray(inicio, fim + 1), dosado: true };
}

function rotear(servico, { caminho, range }) {
  if (caminho.startsWith(ARQUIVOS)) {
    return arquivo_do_jogo(servico.jogo.arquivos.get(caminho.slice(ARQUIVOS.length)), range);
  }
  if (caminho.startsWith(REMOTO)) {
    const corpo = ENTRADAS_REMOTAS.get(caminho.slice(REMOTO.length));
    return corpo ? { corpo } : NAO_ENCONTRADO;
  }
  switch (caminho) {
    case `${BASE}completo/completo.json`:
      return servico.manifesto_fora ? { status: 503 } : json(servico.jogo.lista);
    case `${BASE}assets/Lunaveil-Setup.json`:
      return json({ versao: servico.lancador.versao });
    case `${BASE}assets/Lunaveil-Setup.exe`:
      return { corpo: servico.lancador.instalador };
    case `${BASE}gabarito.json`:
      return json(servico.jogo.gabarito);
    default:
      return PAGINA.get(caminho) ?? NAO_ENCONTRADO;
  }
}

function atender(servico, remessas, requisicao, resposta) {
  const pedido = { caminho: decodificar_caminho(requisicao.url), range: requisicao.headers.range, enviados: 0 };
  servico.pedidos.push(pedido);

  const { status = 200, tipo = BINARIO, corpo = Buffer.alloc(0), extras, dosado } = rotear(servico, pedido);
  resposta.writeHead(status, { 'Content-Type': tipo, 'Content-Length': corpo.length, 'Cache-Control': 'no-store', ...extras });
  if (dosado) {
    remessas.enviar(resposta, corpo, pedido);
  } else {
    pedido.enviados = corpo.length;
    resposta.end(corpo);
  }
}

// `escala` multiplies the size of the game, 37 MB at 1. `bytes_por_segundo` is shared by all game
// files under way, and Infinity lifts it; nothing else is ever slowed or held.
export async function iniciar_servico({ bytes_por_segundo, escala = 1 } = {}) {
  const jogo = gerar_jogo(1, escala);
  const servidor = createServer().listen(0, '127.0.0.1');
  await once(servidor, 'listening');
  const remessas = new Remessas(() => servico.bytes_por_segundo);

  const servico = {
    base: `http://127.0.0.1:${servidor.address().port}${BASE}`,
    jogo,
    // One { caminho, range, enviados } for each request; `enviados` grows while the body goes out.
    pedidos: [],

    // These three may be changed at any time.
    bytes_por_segundo: bytes_por_segundo ?? jogo.lista.total / DURACAO_PADRAO_S,
    manifesto_fora: false,
    lancador: { versao: '0', instalador: instalador_inofensivo() },

    // Edition 2 changes versao.txt and mundo.grf and swaps the file under evento/ for another.
    publicar(edicao) {
      servico.jogo = gerar_jogo(edicao, escala);
    },

    // Lets exactly that many more bytes of game files out, then none until `liberar`. Fulfilled
    // when the last of them has been written, which may be before the client has stored it.
    reter_apos: (bytes) => remessas.reter_apos(bytes),
    liberar: () => remessas.liberar(),

    async fechar() {
      remessas.fechar();
      const fechado = new Promise((avisar) => servidor.close(avisar));
      servidor.closeAllConnections();
      await fechado;
    },
  };
  servidor.on('request', (requisicao, resposta) => atender(servico, remessas, requisicao, resposta));
  return servico;
}
