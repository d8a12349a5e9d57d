// scripts/run where nobody can watch: follows the launcher to the game page and leaves screenshots in the
// folder given as the argument. The exit code is 0 only if it got there.
import { join } from 'node:path';

import { iniciar_servico } from '../servico/servico.mjs';
import { iniciar_no_linux } from './linux.mjs';
import { Pagina, escolher_porta } from './pagina.mjs';

const [casa, fotos] = process.argv.slice(2);
const servico = process.env.LV_BASE ? null : await iniciar_servico();
const base = servico?.base ?? process.env.LV_BASE;
// Or on a slow machine the download could be over before its screenshot.
servico?.reter_apos(servico.jogo.lista.total / 2);

async function fotografar(pagina, nome) {
  const arquivo = join(fotos, `${nome}.png`);
  await pagina.fotografar(arquivo);
  console.log(`  screenshot: ${arquivo}`);
}

async function acompanhar_download(pagina) {
  if (servico) {
    console.log(await pagina.mostrou(/^Baixando.* \| \d\d MB de /));
    await fotografar(pagina, 'baixando');
    servico.liberar();
  }
  // A real game may take hours.
  const desfecho = await pagina.mostrou(/^(Pronto|Sem conexão|Reconectando)/, servico ? undefined : Infinity);
  console.log(desfecho);
  if (!desfecho.startsWith('Reconectando')) return;
  await fotografar(pagina, 'falha');
  throw new Error('the launcher could not get the game');
}

async function acompanhar_jogo(pagina) {
  await pagina.esperar(() => location.pathname.endsWith('/api.html') && document.readyState === 'complete');
  console.log('The game page is open.');
  // Only the sample game's page tells what it has read.
  const amostra = servico || (await pagina.avaliar(() => document.querySelector('[data-verificacoes]') !== null));
  const verificacoes = amostra ? (await pagina.resultado_do_jogo()).verificacoes : [];
  for (const { ok, nome, detalhe } of verificacoes) console.log(`  ${ok ? 'ok' : 'FAILED'}  ${nome}: ${detalhe}`);
  await fotografar(pagina, 'jogo');
  if (!verificacoes.every(({ ok }) => ok)) throw new Error('the game page could not read its data');
}

console.log(`Service: ${base}\nGame folder: ${process.env.LV_PASTA}`);
const porta = await escolher_porta();
const lancador = iniciar_no_linux(casa, { LV_BASE: base, LV_DEPURAR: porta });
try {
  const pagina = await Pagina.abrir(porta, lancador);
  await acompanhar_download(pagina);
  await acompanhar_jogo(pagina);
  console.log('The launcher took the game from the service to its page.');
} catch (falha) {
  console.error(`error: ${falha.message}`);
  process.exitCode = 1;
}
await lancador.matar();
process.exit();
