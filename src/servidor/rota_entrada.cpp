#include <algorithm>
#include <variant>

#include "base/codificacao.h"
#include "base/texto.h"
#include "grf/chave.h"
#include "rede/status.h"
#include "rede/url.h"
#include "servidor/resposta.h"
#include "servidor/rotas.h"

namespace lunaveil {
namespace {

constexpr int FALHA_DO_REMOTO = 502;
// A status has three digits, but the client lets longer ones through.
constexpr int MAIOR_STATUS = 999;

// An entry's bytes, or the status to answer in their place.
using Busca = std::variant<Bytes, int>;

// Any web page may call us, and what it appends to an address without a path could name another host.
bool fica_no_endereco(const std::string& endereco, const std::string& url) {
  const auto nosso = Url::analisar(endereco), pedido = Url::analisar(url);
  return nosso && pedido && pedido->http_ou_https() && pedido->origem == nosso->origem;
}

Busca buscar_remoto(const ServidorLocal& local, std::string_view resto) {
  const std::string url = local.url_grf + std::string(resto);
  if (!fica_no_endereco(local.url_grf, url)) return FALHA_DO_REMOTO;
  auto resposta = local.cliente.get(url);
  if (!resposta || resposta->status > MAIOR_STATUS) return FALHA_DO_REMOTO;
  if (!status_de_sucesso(resposta->status)) return resposta->status;
  return std::move(resposta->corpo);
}

Busca buscar(const ServidorLocal& local, std::string_view nome, std::string_view resto) {
  if (const auto indice = local.indice->indice_atual()) {
    if (auto bytes = buscar_entrada(*indice, texto_em_bytes(nome))) return std::move(*bytes);
  }
  return buscar_remoto(local, resto);
}

struct Intervalo {
  uint64_t primeiro, ultimo;
};

// Lenient on purpose: whatever gives no range inside the data asks for all of it.
std::optional<Intervalo> intervalo_pedido(std::string_view valor, uint64_t total) {
  constexpr std::string_view UNIDADE = "bytes=";
  if (!valor.starts_with(UNIDADE) || total == 0) return std::nullopt;
  valor.remove_prefix(UNIDADE.size());
  const size_t traco = valor.find('-');
  const std::string_view antes = valor.substr(0, traco);
  const auto depois = ler_natural(valor.substr(traco == valor.npos ? valor.size() : traco + 1));

  const Intervalo intervalo =
      antes.empty() ? Intervalo{total - std::min(depois.value_or(0), total), total - 1}
                    : Intervalo{ler_natural(antes).value_or(0), std::min(depois.value_or(total), total - 1)};
  if (intervalo.primeiro > intervalo.ultimo) return std::nullopt;
  return intervalo;
}

}  // namespace

void rota_entrada(const ServidorLocal& local, Pedido pedido, std::string_view resto) {
  const std::string nome = decodificar_percentual(resto);
  const Busca busca = buscar(local, nome, resto);
  if (const int* status = std::get_if<int>(&busca)) return responder(std::move(pedido), *status);

  const std::string_view dados = std::get<Bytes>(busca);
  Cabecalhos extras{{"Content-Type", tipo_conteudo(nome)}, {"Accept-Ranges", "bytes"}};
  const auto intervalo = intervalo_pedido(pedido.cabecalho("Range"), dados.size());
  if (!intervalo) return responder(std::move(pedido), 200, dados, extras);

  const auto [primeiro, ultimo] = *intervalo;
  const std::string faixa =
      "bytes " + std::to_string(primeiro) + '-' + std::to_string(ultimo) + '/' + std::to_string(dados.size());
  extras.push_back({"Content-Range", faixa});
  responder(std::move(pedido), 206, dados.substr(primeiro, ultimo - primeiro + 1), extras);
}

}  // namespace lunaveil
