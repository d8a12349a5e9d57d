// Writes GRF archives.
import { deflateSync } from 'node:zlib';

const ASSINATURA = 'Master of Magic';
const BYTES_CABECALHO = 46;
const CAMPO_POSICAO_TABELA = 30;
const CAMPO_VERSAO = 42;
const MARCA_ARQUIVO = 1;
const INICIO_ZLIB = 0x78;

// What the two versions differ in: the width of positions, and unused bytes before the table.
const FORMATOS = new Map([
  [0x200, { bytes_posicao: 4, bytes_antes_da_tabela: 0 }],
  [0x300, { bytes_posicao: 8, bytes_antes_da_tabela: 4 }],
]);

function inteiro(valor, bytes = 4) {
  const campo = Buffer.alloc(8);
  campo.writeBigUInt64LE(BigInt(valor));
  return campo.subarray(0, bytes);
}

// Each entry is { nome, dados, comprimir }; a name is stored as one byte per character.
export function montar_grf(versao, entradas) {
  const { bytes_posicao, bytes_antes_da_tabela } = FORMATOS.get(versao);
  const corpos = [];
  const registros = [];
  let posicao = 0;
  for (const { nome, dados, comprimir } of entradas) {
    // A reader inflates whatever begins like a zlib stream, so such data cannot be stored as it is.
    const corpo = comprimir || dados[0] === INICIO_ZLIB ? deflateSync(dados) : dados;
    const tamanho_gravado = inteiro(corpo.length);
    const tamanho_alinhado = tamanho_gravado;
    registros.push(Buffer.from(`${nome}\0`, 'latin1'), tamanho_gravado, tamanho_alinhado, inteiro(dados.length));
    registros.push(inteiro(MARCA_ARQUIVO, 1), inteiro(posicao, bytes_posicao));
    corpos.push(corpo);
    posicao += corpo.length;
  }

  const cabecalho = Buffer.alloc(BYTES_CABECALHO);
  cabecalho.write(ASSINATURA, 'latin1');
  cabecalho.set(inteiro(posicao, bytes_posicao), CAMPO_POSICAO_TABELA);
  cabecalho.set(inteiro(versao), CAMPO_VERSAO);

  const tabela = Buffer.concat(registros);
  const tabela_gravada = deflateSync(tabela);
  return Buffer.concat([
    cabecalho,
    ...corpos,
    Buffer.alloc(bytes_antes_da_tabela),
    inteiro(tabela_gravada.length),
    inteiro(tabela.length),
    tabela_gravada,
  ]);
}
