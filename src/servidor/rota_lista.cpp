#include <algorithm>
#include <unordered_set>

#include "base/codificacao.h"
#include "base/texto.h"
#include "grf/chave.h"
#include "servidor/padrao.h"
#include "servidor/resposta.h"
#include "servidor/rotas.h"

namespace lunaveil {
namespace {

std::string padrao_pedido(std::string_view corpo) {
  constexpr std::string_view CAMPO = "filter=";
  while (corpo.starts_with(CAMPO)) corpo.remove_prefix(CAMPO.size());
  return decodificar_percentual(substituir(corpo, "+", " "));
}

// Of the forms of one name key, the first that matches. None when the pattern is refused.
std::vector<std::string_view> nomes_que_casam(const IndiceGrf& indice, std::string_view texto) {
  auto padrao = Padrao::compilar(texto);
  if (!padrao) return {};
  std::vector<std::string_view> nomes;
  std::unordered_set<Bytes> vistas;
  for (const PacoteGrf& pacote : indice.pacotes) {
    for (std::string_view nome : pacote.nomes()) {
      const auto casa = padrao->casa(nome);
      if (!casa) return {};
      if (*casa && vistas.insert(normalizar_chave(nome)).second) nomes.push_back(nome);
    }
  }
  return nomes;
}

Bytes em_linhas_ordenadas(std::vector<std::string_view> nomes) {
  std::ranges::sort(nomes);
  Bytes linhas;
  for (std::string_view nome : nomes) linhas.append(nome).push_back('\n');
  if (!linhas.empty()) linhas.pop_back();
  return linhas;
}

}  // namespace

void rota_lista(Pedido pedido, std::string_view corpo, const IndiceGrf* indice) {
  const Bytes linhas = indice ? em_linhas_ordenadas(nomes_que_casam(*indice, padrao_pedido(corpo))) : Bytes();
  // Read as ISO-8859-1, each raw byte is one character, which `texto_em_bytes` later turns back into it.
  responder(std::move(pedido), 200, linhas, {{"Content-Type", "text/plain; charset=ISO-8859-1"}});
}

}  // namespace lunaveil
