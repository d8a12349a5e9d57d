#include "atualizador/fila.h"

#include "atualizador/caminhos.h"
#include "base/unicode.h"

namespace lunaveil {
namespace {

std::string chave_do_parcial(const Arquivo& arquivo) { return minusculas(nome_parcial(arquivo)); }

}  // namespace

std::optional<Arquivo> FilaDeArquivos::pegar() {
  std::lock_guard guarda(trava_);
  for (auto candidato = espera_.begin(); candidato != espera_.end(); ++candidato) {
    if (!parciais_em_uso_.insert(chave_do_parcial(*candidato)).second) continue;
    Arquivo arquivo = std::move(*candidato);
    espera_.erase(candidato);
    return arquivo;
  }
  return std::nullopt;
}

void FilaDeArquivos::concluir(const Arquivo& arquivo) {
  std::lock_guard guarda(trava_);
  parciais_em_uso_.erase(chave_do_parcial(arquivo));
}

}  // namespace lunaveil
