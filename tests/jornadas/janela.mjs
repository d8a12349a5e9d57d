// A program's window as the window manager knows it, and its journey, for either program.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { promisify } from 'node:util';

import { com_prazo, esperar } from '../../tools/condutor/esperar.mjs';
import { clicar, jornada } from './cenario.mjs';

const ICONE = readFileSync(new URL('../../icons/128x128.png', import.meta.url), 'base64');
// Of 255: what scaling an image does to its mean colour.
const FOLGA_DE_COR = 8;
// Exact at the usual scale. At another, a side may end inside a logical pixel.
const FOLGA_DE_TAMANHO_PX = 1;
// A download that had to end first would stand for its time-out of a minute.
const PRAZO_PARA_FECHAR_MS = 20_000;

export async function executar(programa, ...argumentos) {
  return (await promisify(execFile)(programa, argumentos, { maxBuffer: Infinity })).stdout;
}

export class Janela {
  static async de({ pid }) {
    const achada = await esperar('the window', async () => {
      // It fails when another test's window goes away under it.
      const lista = await executar('wmctrl', '-l', '-p').catch(() => '');
      return new RegExp(`^(\\S+) +\\S+ +${pid} +\\S+ (.*)$`, 'm').exec(lista);
    });
    return Object.assign(new Janela(), { id: achada[1], titulo: achada[2] });
  }

  #pedir = (...pedido) => executar('wmctrl', '-i', '-r', this.id, ...pedido);
  #ler = (formato, propriedade) => executar('xprop', '-id', this.id, '-notype', formato, '$0+', propriedade);

  maximizada = async () => /MAXIMIZED_VERT/.test(await this.#ler('32a', '_NET_WM_STATE'));
  restaurar = () => this.#pedir('-b', 'remove,maximized_vert,maximized_horz');
  redimensionar = (largura, altura) => this.#pedir('-e', `0,-1,-1,${largura},${altura}`);
  fechar = () => executar('wmctrl', '-i', '-c', this.id);

  // In the display's pixels, without the frame.
  async tamanho() {
    return /Width: (\d+)\s+Height: (\d+)/
      .exec(await executar('xwininfo', '-id', this.id))
      .slice(1)
      .map(Number);
  }

  // The first of its images, as red, green, blue and alpha bytes.
  async icone() {
    const [largura, altura, ...pixels] = (await this.#ler('32c', '_NET_WM_ICON')).match(/\d+/g).map(Number);
    return pixels.slice(0, largura * altura).flatMap((argb) => [16, 8, 0, 24].map((bits) => (argb >>> bits) & 0xff));
  }
}

// Runs in a page, for its PNG decoder.
async function pixels_do_png(base64) {
  const imagem = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (letra) => letra.charCodeAt(0))]));
  const tela = new OffscreenCanvas(imagem.width, imagem.height).getContext('2d');
  tela.drawImage(imagem, 0, 0);
  return [...tela.getImageData(0, 0, imagem.width, imagem.height).data];
}

function cor_media(rgba) {
  const somas = [0, 0, 0];
  for (let i = 0; i < rgba.length; i += 4)
    somas.forEach((_, canal) => (somas[canal] += (rgba[i + canal] * rgba[i + 3]) / 255));
  return somas.map((soma) => soma / (rgba.length / 4));
}

// The page's size at the start, restored, and squeezed. `escala` is the display's pixels to a logical one.
export async function conferir_tamanhos(janela, pagina, escala = 1) {
  const ter_tamanho = (obter_esperado) => {
    let visto, esperado;
    return esperar(
      () => `a page of ${esperado}, not ${visto}`,
      async () => {
        [visto, esperado] = [await pagina.avaliar(() => [innerWidth, innerHeight]), await obter_esperado()];
        return visto.every((lado, i) => Math.abs(lado - esperado[i]) < FOLGA_DE_TAMANHO_PX);
      },
    );
  };
  await esperar('a maximized window', janela.maximizada);
  await ter_tamanho(async () => (await janela.tamanho()).map((lado) => lado / escala));
  await janela.restaurar();
  await ter_tamanho(() => [1280, 760]);
  await janela.redimensionar(400, 300);
  await ter_tamanho(() => [960, 540]);
}

export function jornada_da_janela(programa) {
  jornada(
    programa,
    'the window: title, icon, sizes, the folder link, and closing during a download',
    async (cenario) => {
      const { processo, pagina } = await cenario.abrir_baixando();
      const janela = await Janela.de(processo);
      assert.equal(janela.titulo, 'Lunaveil');
      const [cor, esperada] = [await janela.icone(), await pagina.avaliar(pixels_do_png, ICONE)].map(cor_media);
      assert.ok(
        cor.every((canal, i) => Math.abs(canal - esperada[i]) < FOLGA_DE_COR),
        `an icon of ${cor}, not ${esperada}`,
      );
      await conferir_tamanhos(janela, pagina);

      await clicar(pagina, 'pasta');
      await esperar('the file manager', () => programa.pastas_abertas(cenario).length);
      assert.deepEqual(programa.pastas_abertas(cenario), [[programa.caminho(cenario.pasta)]]);

      await janela.fechar();
      assert.equal(await com_prazo('the end of the program', processo.fim, PRAZO_PARA_FECHAR_MS), 0, processo.relato);
    },
  );
}
