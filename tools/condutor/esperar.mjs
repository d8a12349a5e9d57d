import { setTimeout as dormir } from 'node:timers/promises';

// Far longer than anything takes, even on a busy machine: only a failure waits this long.
const PRAZO_MS = 60_000;
const INTERVALO_MS = 50;

const demora = (descricao) => new Error(`gave up waiting for ${descricao.call?.() ?? descricao}`);

// Gives the first truthy result of `condicao`. `descricao` may be a function, to tell what was seen instead.
export async function esperar(descricao, condicao, prazo_ms = PRAZO_MS) {
  const limite_ms = performance.now() + prazo_ms;
  for (;;) {
    const valor = await condicao();
    if (valor) return valor;
    if (performance.now() > limite_ms) throw demora(descricao);
    await dormir(INTERVALO_MS);
  }
}

// Gives what `promessa` gives, if it does so in time.
export function com_prazo(descricao, promessa, prazo_ms = PRAZO_MS) {
  let relogio;
  const desistencia = new Promise((_, rejeitar) => {
    relogio = setTimeout(rejeitar, prazo_ms, demora(descricao));
  });
  return Promise.race([promessa, desistencia]).finally(() => clearTimeout(relogio));
}
