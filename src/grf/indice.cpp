#include "grf/indice.h"

#include "grf/chave.h"

namespace lunaveil {
namespace {

constexpr std::string_view PREFIXO_DE_DADOS = "data\\";

std::optional<Bytes> buscar_chave(const IndiceGrf& indice, const Bytes& chave) {
  if (const auto solto = indice.soltos.find(chave); solto != indice.soltos.end()) {
    if (auto bytes = ler_arquivo(solto->second)) return std::move(*bytes);
  }
  for (const PacoteGrf& pacote : indice.pacotes) {
    if (auto bytes = pacote.ler(chave)) return bytes;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Bytes> buscar_entrada(const IndiceGrf& indice, std::string_view nome) {
  const Bytes chave = normalizar_chave(nome);
  if (auto bytes = buscar_chave(indice, chave)) return bytes;
  if (chave.starts_with(PREFIXO_DE_DADOS)) return buscar_chave(indice, chave.substr(PREFIXO_DE_DADOS.size()));
  if (chave.starts_with("system")) return std::nullopt;
  return buscar_chave(indice, Bytes(PREFIXO_DE_DADOS) + chave);
}

}  // namespace lunaveil
