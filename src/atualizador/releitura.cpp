#include "atualizador/releitura.h"

namespace lunaveil {

constexpr uint64_t BYTES_POR_RELEITURA = 1 << 20;

Resultado<uint64_t> reler(const ArquivoAberto& arquivo, Sha256& resumo) {
  uint64_t relidos = 0;
  for (Bytes pedaco(BYTES_POR_RELEITURA, '\0');;) {
    const auto lidos = arquivo.ler_em(relidos, pedaco);
    if (!lidos) return lidos.erro();
    if (*lidos == 0) return relidos;
    resumo.acrescentar({pedaco.data(), *lidos});
    relidos += *lidos;
  }
}

std::optional<std::string> resumo_do_arquivo(const Caminho& caminho) {
  const auto arquivo = ArquivoAberto::abrir(caminho);
  Sha256 resumo;
  if (!arquivo || !reler(*arquivo, resumo)) return std::nullopt;
  return resumo.terminar();
}

}  // namespace lunaveil
