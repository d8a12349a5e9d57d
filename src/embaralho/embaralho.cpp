#include "embaralho/embaralho.h"

#include <algorithm>
#include <array>

#include "ajustes_de_compilacao.h"

namespace lunaveil {
namespace {

constexpr size_t BLOCO = 65536;
using Tabela = std::array<char, BLOCO>;

// Marsaglia's xorshift32.
Tabela gerar_tabela() {
  Tabela tabela;
  uint32_t a = SEMENTE_DA_TABELA;
  for (char& byte : tabela) {
    a ^= a << 13;
    a ^= a >> 17;
    a ^= a << 5;
    byte = static_cast<char>(a >> 11);
  }
  return tabela;
}

// MurmurHash3's finalizer.
uint32_t fmix32(uint32_t x) {
  x = (x ^ x >> 16) * 0x85EBCA6B;
  x = (x ^ x >> 13) * 0xC2B2AE35;
  return x ^ x >> 16;
}

}  // namespace

void embaralhar(std::span<char> bytes, uint64_t posicao) {
  static const Tabela TABELA = gerar_tabela();
  while (!bytes.empty()) {
    const auto bloco = static_cast<uint32_t>(posicao / BLOCO);
    const size_t inicio = (posicao + fmix32(bloco ^ CONSTANTE_DO_BLOCO)) % BLOCO;
    // A stretch ends with its block and with the table, which leaves a loop plain enough to be vectorised.
    const size_t trecho = std::min({bytes.size(), BLOCO - posicao % BLOCO, BLOCO - inicio});
    for (size_t i = 0; i < trecho; ++i) bytes[i] ^= TABELA[inicio + i];
    bytes = bytes.subspan(trecho);
    posicao += trecho;
  }
}

}  // namespace lunaveil
