/*
 * Builds archive bytes for tests: a header, the records' stored data end to end, then the
 * compressed table behind its two sizes. Sizes and positions are worked out from the data unless a
 * field states another value. Scrambling comes last, over the finished bytes.
 */
#include "apoio/grf_de_teste.h"

#include <libdeflate.h>

#include "base/dono.h"
#include "embaralho/embaralho.h"

namespace lunaveil {
namespace {

Bytes campo(uint64_t valor, size_t largura) {
  Bytes bytes;
  // Lowest byte first: 0x200 in four bytes is 00 02 00 00. `largura` may be at most 8, the width
  // of `valor`.
  for (size_t i = 0; i < largura; ++i) bytes += static_cast<char>(valor >> 8 * i);
  return bytes;
}

}  // namespace

Bytes comprimir(std::string_view bytes) {
  const Dono<libdeflate_compressor*, libdeflate_free_compressor> compressor(libdeflate_alloc_compressor(6));
  Bytes saida(libdeflate_zlib_compress_bound(compressor.get(), bytes.size()), '\0');
  saida.resize(
      libdeflate_zlib_compress(compressor.get(), bytes.data(), bytes.size(), saida.data(), saida.size()));
  return saida;
}

RegistroDeTeste registro_comprimido(Bytes nome, std::string_view conteudo) {
  return {std::move(nome), comprimir(conteudo), conteudo.size()};
}

Bytes GrfDeTeste::tabela() const {
  Bytes bytes;
  // Counted from the start of the data, not of the file: records of 10 and 5 bytes get 0 and 10.
  uint64_t posicao = 0;
  for (const RegistroDeTeste& r : registros) {
    bytes += r.nome + '\0' + campo(r.tamanho_gravado.value_or(r.gravado.size()), 4) + "????" +
             campo(r.tamanho_real.value_or(r.gravado.size()), 4) + campo(r.marcas, 1) +
             campo(r.posicao.value_or(posicao), versao == 0x300 ? 8 : 4);
    // Moves on by the true length, so a record that lies doesn't shift those after it.
    posicao += r.gravado.size();
  }
  return bytes.substr(0, bytes.size() - bytes_cortados_da_tabela);
}

// The fields that a reader has no use for are filled with '?'.
Bytes GrfDeTeste::arquivo() const {
  Bytes dados;
  for (const RegistroDeTeste& registro : registros) dados += registro.gravado;
  const Bytes aberta = tabela(), fechada = comprimir(aberta);

  Bytes bytes = "Master of Magic" + Bytes(15, '?') + campo(dados.size(), versao == 0x300 ? 8 : 4);
  // 15 + 15 + 4 bytes make 34, or 38 with the wider field; padding to 42 puts the version at the
  // same place in both, and the data at 46.
  bytes.resize(42, '?');
  bytes += campo(versao, 4) + dados + (versao == 0x300 ? "????" : "");
  bytes += campo(tamanho_gravado_da_tabela.value_or(fechada.size()), 4) +
           campo(tamanho_real_da_tabela.value_or(aberta.size()), 4) + fechada;
  if (embaralhado) embaralhar(bytes, 0);
  return bytes;
}

}  // namespace lunaveil
