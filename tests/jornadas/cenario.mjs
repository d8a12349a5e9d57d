// One test's world: a service, an empty game folder and the runs of a program on them.
//
// A program is { iniciar(cenario, ambiente, opcoes), caminho(arquivo), pastas_abertas(cenario), canal }: how to
// start it, how it names a file of ours, the arguments of each file manager that it has started, and a page
// function of (window, text) that sends a message past LunaveilCasca.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join } from 'node:path';
import { it } from 'node:test';

import { esperar } from '../../tools/condutor/esperar.mjs';
import { Pagina, escolher_porta } from '../../tools/condutor/pagina.mjs';
import { iniciar_servico } from '../../tools/servico/servico.mjs';
import { abrir_portaria } from './portaria.mjs';

// A journey spends most of its time waiting for the page's own pauses.
export const EM_PARALELO = { concurrency: Math.min(4, Math.ceil(availableParallelism() / 2)) };

// About 4 MB.
const ESCALA_DO_JOGO = 0.1;
const PRAZO_DA_JORNADA_MS = 240_000;

function listar(pasta) {
  if (!existsSync(pasta)) return [];
  return readdirSync(pasta, { withFileTypes: true }).flatMap((item) =>
    item.isDirectory() ? listar(join(pasta, item.name)).map((nome) => join(item.name, nome)) : item.name,
  );
}

class Cenario {
  casa = mkdtempSync(join(tmpdir(), 'lunaveil-'));
  pasta = join(this.casa, 'Jogo do João & cia');
  #limpezas = [() => rmSync(this.casa, { recursive: true, maxRetries: 10 })];

  constructor(programa) {
    this.programa = programa;
  }

  async montar() {
    this.servico = await iniciar_servico({ bytes_por_segundo: Infinity, escala: ESCALA_DO_JOGO });
    this.portaria = await abrir_portaria(this.servico.base);
    this.ao_fim(this.servico.fechar, this.portaria.fechar);
  }

  ao_fim(...limpezas) {
    this.#limpezas.push(...limpezas);
  }

  async desmontar() {
    // All of them, whatever happens: a server left open would keep the run from ending.
    const falhas = [];
    for (const limpar of this.#limpezas.reverse())
      await Promise.resolve()
        .then(limpar)
        .catch((falha) => falhas.push(falha));
    assert.ifError(falhas[0]);
  }

  // Starts the program, and gives its process and its debugging port.
  async iniciar(opcoes = {}) {
    const porta = await escolher_porta();
    const ambiente = { LV_BASE: this.portaria.base, LV_PASTA: this.programa.caminho(this.pasta), LV_DEPURAR: porta };
    const processo = await this.programa.iniciar(this, { ...ambiente, LV_GRF: undefined }, opcoes);
    this.ao_fim(() => processo.matar());
    return { processo, porta };
  }

  // Starts the program, and lets it reach the service only once its page is being watched.
  async abrir() {
    const soltar = this.portaria.reter(/./);
    const { processo, porta } = await this.iniciar();
    const pagina = await Pagina.abrir(porta, processo);
    this.ao_fim(() => pagina.devtools.close());
    this.servico.pedidos.length = 0;
    soltar();
    return { processo, pagina };
  }

  // Likewise, but the download stands still at a third until the service is released.
  async abrir_baixando() {
    this.servico.reter_apos(this.servico.jogo.lista.total / 3);
    const aberto = await this.abrir();
    await aberto.pagina.mostrou(/^Baixando.* \| 1,\d MB de /);
    return aberto;
  }

  // The state file, or as much as an empty one would say.
  instalado() {
    const arquivo = join(this.pasta, 'lv-completo.json');
    return existsSync(arquivo) ? JSON.parse(readFileSync(arquivo)) : { versao: '', arquivos: {} };
  }

  // By the manifest's path of each file that is neither recorded nor whole: the Range that would complete it.
  por_buscar() {
    const { arquivos } = this.instalado();
    const parciais = join(this.pasta, '.baixando');
    const faltas = this.servico.jogo.lista.arquivos.flatMap(({ p, u, t, h }) => {
      const parcial = listar(parciais).find((nome) => h.startsWith(nome.split('-')[0]));
      const bytes = parcial ? readFileSync(join(parciais, parcial)).length : 0;
      return arquivos[p] === h || bytes === t ? [] : [[u, bytes ? `bytes=${bytes}-` : undefined]];
    });
    return faltas.sort();
  }

  // The requests for game files, in the form of `por_buscar`.
  buscados() {
    const pedidos = this.servico.pedidos.map(({ caminho, range }) => [caminho.split('/arquivos/')[1], range]);
    return pedidos.filter(([u]) => u).sort();
  }

  // Waits for the published edition, and finds its bytes in the folder and nothing else.
  async conferir_instalacao() {
    const { lista, arquivos } = this.servico.jogo;
    await esperar(`the installation of ${lista.versao}`, () => this.instalado().versao === lista.versao);
    const raiz = join(this.pasta, 'arquivos');
    assert.deepEqual(listar(raiz).sort(), lista.arquivos.map(({ p }) => p).sort());
    for (const { p, u } of lista.arquivos) assert.ok(readFileSync(join(raiz, p)).equals(arquivos.get(u)), p);
  }

  // Waits for the game page to have read all its data, from the published edition.
  async conferir_jogo(pagina) {
    const { versao, verificacoes } = await pagina.resultado_do_jogo();
    assert.deepEqual(
      verificacoes.filter(({ ok }) => !ok),
      [],
    );
    assert.equal(versao, this.servico.jogo.lista.versao);
    await this.conferir_instalacao();
  }
}

export function jornada(programa, nome, corpo) {
  it(nome, { timeout: PRAZO_DA_JORNADA_MS }, async (teste) => {
    const cenario = new Cenario(programa);
    teste.after(() => cenario.desmontar());
    await cenario.montar();
    await corpo(cenario);
  });
}

export const clicar = (pagina, acao) =>
  pagina.esperar((nome) => {
    const botao = document.querySelector(`[data-acao="${nome}"]:not([hidden])`);
    botao.click();
    return true;
  }, acao);

// Gives the call's error text, or null if it succeeds.
export const erro_de = (pagina, ...chamada) =>
  pagina.avaliar((...argumentos) => LunaveilCasca.invoke(...argumentos).then(() => null, String), ...chamada);
