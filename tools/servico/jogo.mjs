// The sample game: the same bytes on every run, for a given edition and size factor.
import { createCipheriv, createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';

import { embaralhar } from './embaralho.mjs';
import { montar_grf } from './grf.mjs';

const MB = 1024 * 1024;
const VERSOES = new Map([
  [1, '1.0.0'],
  [2, '1.1.0'],
]);
const MAPAS = ['bosque', 'lago', 'vila'];
const BYTES_TRECHO = 4096;

const ler = (caminho) => readFileSync(new URL(caminho, import.meta.url));
const sha256 = (dados) => createHash('sha256').update(dados).digest('hex');
const entrada = (nome, dados, comprimir = false) => ({ nome, dados: Buffer.from(dados), comprimir });

const HEROI = entrada('data\\sprite\\gotin.png', ler('../../ui/gotin.png'));
const CENARIO = entrada('data\\textura\\cenario.svg', ler('cenario.svg'), true);
const CANCAO = entrada('data\\texto\\canção.txt', 'Sob o véu da lua, uma gota acorda.', true);
const GUIA = entrada('Guia do herói.txt', 'Siga a luz da lua até o lago.');
const REMOTA = entrada('data/texto/recado.txt', 'Este recado só existe no serviço.');

// Only what no installed file holds. Were the rest here too, the fallback would cover up a
// launcher that fails to read its own archives.
export const ENTRADAS_REMOTAS = new Map([[REMOTA.nome, REMOTA.dados]]);

// A cipher's key stream is the quickest source of repeatable bytes that never repeat themselves,
// so a piece fetched from the wrong place always shows.
function ruido(semente, bytes) {
  const resumo = createHash('sha256').update(semente).digest();
  const cifra = createCipheriv('aes-128-ctr', resumo.subarray(0, 16), resumo.subarray(16));
  return cifra.update(Buffer.alloc(Math.max(2 * BYTES_TRECHO, Math.round(bytes))));
}

function montar_lista(versao, arquivos) {
  const itens = [...arquivos].map(([u, dados]) => ({ p: u.replace(/^grf\//, ''), u, t: dados.length, h: sha256(dados) }));
  return {
    versao,
    total: itens.reduce((soma, { t }) => soma + t, 0),
    grfs: itens.filter(({ u }) => u.startsWith('grf/')).map(({ p }) => p),
    arquivos: itens,
  };
}

// What the game page should get from the local server. It holds for every edition, because a
// launcher that could not check for updates plays the edition that it has.
function montar_gabarito(mapas) {
  const descrever = ({ nome, dados }) => ({ nome: nome.replaceAll('\\', '/'), sha256: sha256(dados) });
  const { nome, dados } = mapas.at(-1);
  const inicio = Math.floor(dados.length / 2);
  const trecho = descrever({ nome, dados: dados.subarray(inicio, inicio + BYTES_TRECHO) });
  return {
    heroi: descrever(HEROI),
    cenario: descrever(CENARIO),
    cancao: descrever(CANCAO),
    guia: descrever(GUIA),
    remota: descrever(REMOTA),
    trecho: { ...trecho, inicio, fim: inicio + BYTES_TRECHO - 1, total: dados.length },
    listagem: { filtro: '\\.(mapa|txt)$', nomes: [...mapas.map((mapa) => mapa.nome), CANCAO.nome].sort() },
  };
}

// Gives { lista, arquivos, gabarito }: the manifest, each file's bytes by its path on the service,
// and the game page's expectations.
export function gerar_jogo(edicao, escala) {
  const versao = VERSOES.get(edicao);
  if (!versao) throw new RangeError(`the sample game has no edition ${edicao}`);
  const enchimento = (nome, megabytes) => entrada(nome, ruido(nome, megabytes * MB * escala));

  const mapas = MAPAS.map((mapa) => enchimento(`data\\mapa\\${mapa}.mapa`, 6));
  const base = [HEROI, enchimento('data\\som\\chuva.som', 7), enchimento('data\\som\\vento.som', 7), CANCAO];
  const mundo = [entrada('data\\mundo.versao', versao), ...mapas, CENARIO];
  const soltos = [
    entrada('versao.txt', versao),
    GUIA,
    enchimento('musica/tema.som', 4),
    edicao === 1 ? enchimento('evento/estreia.som', 1) : enchimento('evento/eclipse.som', 1),
  ];

  const arquivos = new Map([
    ['grf/base.grf', montar_grf(0x200, base)],
    ['grf/mundo.grf', embaralhar(montar_grf(0x300, mundo))],
    ...soltos.map(({ nome, dados }) => [nome, dados]),
  ]);
  return { lista: montar_lista(versao, arquivos), arquivos, gabarito: montar_gabarito(mapas) };
}
