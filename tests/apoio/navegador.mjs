// Starts the system's Chromium for a test; Playwright's own browsers are never downloaded.
import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';

import { chromium } from 'playwright-core';

// Tests talk to loopback alone, and Chromium's calls home only slow them where there is no network.
const ARGUMENTOS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

function achar_chromium() {
  const caminho = (process.env.PATH ?? '')
    .split(delimiter)
    .map((pasta) => join(pasta, 'chromium'))
    .find((candidato) => existsSync(candidato));
  if (!caminho) throw new Error('chromium is not on PATH: install the Debian package of that name');
  return caminho;
}

// Gives a headless Playwright Browser, which the caller closes.
export async function abrir_navegador(argumentos_extra = []) {
  return chromium.launch({ executablePath: achar_chromium(), args: [...ARGUMENTOS, ...argumentos_extra] });
}
