import { fileURLToPath } from 'node:url';

import { Processo } from './processo.mjs';

export const PROGRAMA_LINUX = fileURLToPath(new URL('../../build/linux/lunaveil', import.meta.url));

// Starts the Linux program with its engine's data in `casa`, away from the user's and from other runs'.
export function iniciar_no_linux(casa, ambiente) {
  const pastas = ['XDG_DATA_HOME', 'XDG_CACHE_HOME', 'XDG_CONFIG_HOME', 'XDG_RUNTIME_DIR', 'TMPDIR'];
  const em_casa = Object.fromEntries(pastas.map((variavel) => [variavel, casa]));
  return new Processo(PROGRAMA_LINUX, [], { ambiente: { ...em_casa, ...ambiente }, cwd: casa });
}
