// Certificates that are made here and thrown away.
import { X509Certificate, randomUUID } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { executar } from '../janela.mjs';
import { confiar } from './registro.mjs';

// Self-signed without `emissor`.
export async function certificar(pasta, nome, { emissor, extensoes }) {
  const base = join(pasta, randomUUID());
  const par = { certificado: `${base}.pem`, chave: `${base}.key` };
  const pelo_emissor = emissor ? ['-CA', emissor.certificado, '-CAkey', emissor.chave] : [];
  const pedido = ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', `/CN=${nome}`];
  await executar('openssl', ...pedido, '-out', par.certificado, '-keyout', par.chave, ...pelo_emissor, ...extensoes);
  return par;
}

export async function criar_raiz_confiavel(pasta) {
  // A name of its own, as the prefix keeps the roots of earlier runs.
  const raiz = await certificar(pasta, `Raiz ${randomUUID()}`, { extensoes: [] });
  await confiar(new X509Certificate(readFileSync(raiz.certificado)));
  return raiz;
}
