#include "embaralho/embaralho.h"

#include "ajustes_de_compilacao.h"
#include "apoio/apoio.h"

namespace lunaveil {
namespace {

// The key stream by its definition, one byte at a time.
Bytes chave_de_referencia(uint64_t posicao, size_t tamanho) {
  Bytes tabela, chave;
  for (uint32_t a = SEMENTE_DA_TABELA; tabela.size() < 65536; tabela += static_cast<char>(a >> 11 & 0xFF)) {
    a ^= a << 13, a ^= a >> 17, a ^= a << 5;
  }
  for (uint64_t p = posicao; chave.size() < tamanho; ++p) {
    uint32_t x = static_cast<uint32_t>(p >> 16) ^ CONSTANTE_DO_BLOCO;
    x ^= x >> 16, x *= 0x85EBCA6B, x ^= x >> 13, x *= 0xC2B2AE35, x ^= x >> 16;
    chave += tabela[(p + x) % 65536];
  }
  return chave;
}

TEST(Embaralho, KeyStreamDependsOnThePositionAlone) {
  for (uint64_t posicao : {0ull, 46ull, 65535ull, (1ull << 32) - 70000, (1ull << 48) - 5}) {
    Bytes bytes(200'000, '\0');
    embaralhar(std::span(bytes).first(777), posicao);
    embaralhar(std::span(bytes).subspan(777), posicao + 777);
    EXPECT_TRUE(bytes == chave_de_referencia(posicao, bytes.size())) << posicao;
  }
}

}  // namespace
}  // namespace lunaveil
