// scripts/run where there is a display: the launcher on the sample game, until its window is closed.
import { iniciar_servico } from '../servico/servico.mjs';
import { PROGRAMA_LINUX } from './linux.mjs';
import { Processo } from './processo.mjs';

const servico = await iniciar_servico();
console.log(`The sample game is served at ${servico.base}. Close the window to end.`);
const lancador = new Processo(PROGRAMA_LINUX, [], { ambiente: { LV_BASE: servico.base } });
if ((await lancador.fim) !== 0) lancador.exigir_vivo();
process.exit();
