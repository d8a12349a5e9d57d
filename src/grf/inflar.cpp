#include "grf/inflar.h"

#include <libdeflate.h>

#include <algorithm>

#include "base/dono.h"

namespace lunaveil {
namespace {

// The format can't expand by more than this.
constexpr size_t MAIOR_EXPANSAO = 1032;
// Beyond this the hint is believed only as far as the stream has shown a need.
constexpr size_t CONFIANCA_BYTES = 64 << 20;
// The largest size that an archive can state.
constexpr size_t MAIOR_SAIDA_BYTES = UINT32_MAX;

size_t proxima_capacidade(size_t atual, size_t previsto) {
  const size_t dobro = std::max<size_t>(atual * 2, 4096);
  return std::min(dobro, atual < previsto ? previsto : MAIOR_SAIDA_BYTES);
}

}  // namespace

Resultado<Bytes> inflar(std::string_view fluxo, uint32_t tamanho_previsto) {
  return se_couber([&]() -> Resultado<Bytes> {
    const Dono<libdeflate_decompressor*, libdeflate_free_decompressor> inflador(
        libdeflate_alloc_decompressor());
    if (!inflador) throw std::bad_alloc();
    size_t capacidade = std::min({size_t{tamanho_previsto}, fluxo.size() * MAIOR_EXPANSAO, CONFIANCA_BYTES});
    // libdeflate can't go on into a larger buffer: each round starts over.
    for (;; capacidade = proxima_capacidade(capacidade, tamanho_previsto)) {
      Bytes saida(capacidade, '\0');
      size_t lidos = 0, gerados = 0;
      const auto resultado = libdeflate_zlib_decompress_ex(inflador.get(), fluxo.data(), fluxo.size(),
                                                           saida.data(), saida.size(), &lidos, &gerados);
      if (resultado == LIBDEFLATE_SUCCESS) {
        saida.resize(gerados);
        return saida;
      }
      if (resultado != LIBDEFLATE_INSUFFICIENT_SPACE || capacidade > fluxo.size() * MAIOR_EXPANSAO) {
        return Erro{"corrupt deflate stream"};
      }
      if (capacidade == MAIOR_SAIDA_BYTES) return Erro{"inflated data too large"};
    }
  });
}

}  // namespace lunaveil
