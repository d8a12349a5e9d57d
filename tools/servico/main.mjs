// Starts the stand-in game service, prints its base URL and serves until it is killed.
import { iniciar_servico } from './servico.mjs';

const servico = await iniciar_servico();
console.log(servico.base);
