/*
 * Finds a page file by its exact key in the compiled table, inflates its Brotli data in memory on
 * each request and pairs the result with a media type chosen from the key's ending.
 */
#include "casca/paginas.h"

#include <brotli/decode.h>

#include <algorithm>

#include "base/dono.h"

namespace lunaveil {
namespace {

std::optional<Bytes> descomprimir(std::string_view brotli) {
  const Dono<BrotliDecoderState*, BrotliDecoderDestroyInstance> leitor(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!leitor) return std::nullopt;
  const auto* entrada = reinterpret_cast<const uint8_t*>(brotli.data());
  size_t restam = brotli.size();
  Bytes saida;
  saida.reserve(brotli.size());
  BrotliDecoderResult resultado;
  do {
    // With no output space given, the decoder keeps what it makes in a buffer of its own, which
    // BrotliDecoderTakeOutput lends: `tamanho` goes in as 0 to ask for all of it and comes out as
    // the length.
    size_t tamanho = 0;
    resultado = BrotliDecoderDecompressStream(leitor.get(), &restam, &entrada, &tamanho, nullptr, nullptr);
    const uint8_t* pedaco = BrotliDecoderTakeOutput(leitor.get(), &tamanho);
    // Copied at once, since the next decoder call may overwrite the lent buffer.
    saida.append(pedaco, pedaco + tamanho);
  } while (resultado == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  // Data that end too early leave the loop with NEEDS_MORE_INPUT and are refused here, like
  // corrupt ones.
  if (resultado != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return saida;
}

std::string_view tipo_da_pagina(std::string_view chave) {
  if (chave.ends_with(".html")) return "text/html";
  if (chave.ends_with(".css")) return "text/css";
  if (chave.ends_with(".js")) return "text/javascript";
  if (chave.ends_with(".webp")) return "image/webp";
  if (chave.ends_with(".png")) return "image/png";
  return "application/octet-stream";
}

}  // namespace

std::optional<ArquivoServido> buscar_pagina(const TabelaDePaginas& tabela, std::string_view chave) {
  const auto entrada = std::ranges::find(tabela.entradas, chave, &TabelaDePaginas::Entrada::chave);
  if (entrada == tabela.entradas.end()) return std::nullopt;
  auto corpo = descomprimir(entrada->brotli);
  if (!corpo) return std::nullopt;
  return ArquivoServido{std::move(*corpo), tipo_da_pagina(chave)};
}

}  // namespace lunaveil
