/*
 * Answers with a JSON object from each requested name that is found to its bytes, leaving out the
 * others, so a body that names nothing gets an empty object.
 */
#include <set>

#include "base/escrita_json.h"
#include "base/leitor_json.h"
#include "grf/chave.h"
#include "servidor/resposta.h"
#include "servidor/rotas.h"

namespace lunaveil {
namespace {

// In the order of their bytes, each once. None for a body of any other shape.
std::set<std::string> nomes_pedidos(std::string_view corpo) {
  std::set<std::string> nomes;
  LeitorJson leitor(corpo);
  leitor.membros([&](const std::string& membro) {
    // The last "files" counts, even when it is no list: a 5 after ["a"] leaves no names.
    if (membro == "files") nomes.clear();
    if (membro != "files" || leitor.tipo() != LeitorJson::Tipo::lista) return leitor.pular();
    leitor.elementos([&] {
      // Other elements are stepped over, so ["a",1,"b"] still asks for a and b.
      if (leitor.tipo() != LeitorJson::Tipo::texto) return leitor.pular();
      nomes.insert(leitor.texto());
    });
  });
  if (!leitor.terminar()) nomes.clear();
  return nomes;
}

}  // namespace

void rota_lote(Pedido pedido, std::string_view corpo, const IndiceGrf* indice) {
  EscritorJson json;
  json.abrir('{');
  if (indice) {
    for (const std::string& nome : nomes_pedidos(corpo)) {
      if (const auto bytes = buscar_entrada(*indice, texto_em_bytes(nome))) json.nome(nome).base64(*bytes);
    }
  }
  responder(std::move(pedido), 200, json.fechar('}').terminar(), {{"Content-Type", "application/json"}});
}

}  // namespace lunaveil
