// The service's side of the archive scrambler. Both constants must equal the launcher's, which
// otherwise takes a scrambled archive for no archive at all.
const SEMENTE_TABELA = 0x4c554e41;
const CONSTANTE_BLOCO = 0x5645494c;
const BYTES_BLOCO = 65536;

function gerar_tabela() {
  const tabela = new Uint8Array(BYTES_BLOCO);
  let estado = SEMENTE_TABELA;
  for (let i = 0; i < BYTES_BLOCO; i++) {
    estado ^= estado << 13;
    estado ^= estado >>> 17;
    estado ^= estado << 5;
    tabela[i] = estado >>> 11;
  }
  return tabela;
}

// MurmurHash3's finalizer.
function fmix32(x) {
  x = Math.imul(x ^ (x >>> 16), 0x85ebca6b);
  x = Math.imul(x ^ (x >>> 13), 0xc2b2ae35);
  return (x ^ (x >>> 16)) >>> 0;
}

const TABELA = gerar_tabela();

// Scrambles a whole file in place and gives it back.
export function embaralhar(arquivo) {
  for (let inicio = 0; inicio < arquivo.length; inicio += BYTES_BLOCO) {
    const bloco = arquivo.subarray(inicio, inicio + BYTES_BLOCO);
    const desvio = fmix32((inicio / BYTES_BLOCO) ^ CONSTANTE_BLOCO) % BYTES_BLOCO;
    for (let i = 0; i < bloco.length; i++) bloco[i] ^= TABELA[(i + desvio) % BYTES_BLOCO];
  }
  return arquivo;
}
