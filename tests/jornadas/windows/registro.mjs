// The settings of the journeys' own Wine prefix.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { executar } from '../janela.mjs';

export const DPI_NORMAL = 96;
const NOME_DA_PASTA_TEMPORARIA = 'Temporários & cia';
export const PASTA_TEMPORARIA = `C:\\${NOME_DA_PASTA_TEMPORARIA}`;

const gravar = (chave, valor, tipo, dado) =>
  executar('wine', 'reg', 'add', chave, '/v', valor, '/t', tipo, '/d', `${dado}`, '/f');

// A program takes it when it starts.
export const definir_dpi = (dpi) => gravar('HKCU\\Control Panel\\Desktop', 'LogPixels', 'REG_DWORD', dpi);

// Wine takes no temporary folder from our environment.
export function definir_pasta_temporaria() {
  mkdirSync(join(process.env.WINEPREFIX, 'drive_c', NOME_DA_PASTA_TEMPORARIA), { recursive: true });
  return gravar('HKCU\\Environment', 'TMP', 'REG_SZ', PASTA_TEMPORARIA);
}

// Makes an X509Certificate a trusted root.
export function confiar({ raw, fingerprint }) {
  const PROPRIEDADE_DO_CERTIFICADO = 32;
  const CODIFICACAO_X509 = 1;
  const cabecalho = Buffer.from(Uint32Array.of(PROPRIEDADE_DO_CERTIFICADO, CODIFICACAO_X509, raw.length).buffer);
  const chave = `HKLM\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\${fingerprint.replaceAll(':', '')}`;
  return gravar(chave, 'Blob', 'REG_BINARY', Buffer.concat([cabecalho, raw]).toString('hex'));
}
