/*
 * Starts the loopback server and steers requests to their routes. Each detached thread loops on
 * taking a request, choosing by method and path, and answering before it asks for the next. The
 * request is moved from function to function, so whichever holds it last answers it.
 */
#include "servidor/servidor.h"

#include <thread>

#include "base/unicode.h"
#include "plataforma/fatal.h"
#include "servidor/resposta.h"
#include "servidor/rotas.h"

namespace lunaveil {
namespace {

constexpr int TRABALHADORES = 8;
constexpr std::string_view PREFIXO = "/grf/";

void despachar_post(const ServidorLocal& local, Pedido pedido, std::string_view resto) {
  Bytes corpo = pedido.ler_corpo();
  if (!utf8_valido(corpo)) corpo.clear();
  // This local holds the index while the route works through the bare pointer.
  const auto indice = local.indice->indice_atual();
  if (resto == "batch") return rota_lote(std::move(pedido), corpo, indice.get());
  if (resto.empty()) return rota_lista(std::move(pedido), corpo, indice.get());
  responder(std::move(pedido), 405);
}

void despachar(const ServidorLocal& local, Pedido pedido) {
  if (pedido.metodo() == "OPTIONS") return responder(std::move(pedido), 204);
  // "/grf/a.bmp?x=1" leaves "a.bmp" as `resto`. Without a '?', find gives npos and substr keeps it
  // all.
  const std::string_view caminho = pedido.alvo().substr(0, pedido.alvo().find('?'));
  if (!caminho.starts_with(PREFIXO)) return responder(std::move(pedido), 404, "404");
  const std::string_view resto = caminho.substr(PREFIXO.size());
  if (pedido.metodo() == "POST") return despachar_post(local, std::move(pedido), resto);
  rota_entrada(local, std::move(pedido), resto);
}

[[noreturn]] void atender_pedidos(const ServidorLocal& local) {
  for (;;) {
    // The try sits inside the loop so that the thread goes on to the next request. An exception
    // that left the thread would end the process.
    try {
      despachar(local, local.servidor->proximo_pedido());
    } catch (...) {
      // The request, one too large for the memory for instance, loses its connection, and nothing else is
      // lost.
    }
  }
}

}  // namespace

uint16_t iniciar_servidor(std::string url_grf, std::shared_ptr<const IndicePublicado> indice,
                          std::chrono::milliseconds prazo_remoto) {
  const auto servidor = ServidorHttp::escutar();
  if (!servidor) parar_fatal("servidor local", servidor.erro().texto);
  const auto cliente = ClienteHttp::criar({.etapa = prazo_remoto});
  if (!cliente) parar_fatal("cliente http", cliente.erro().texto);

  const ServidorLocal local{std::move(url_grf), *cliente, *servidor, std::move(indice)};
  // std::thread copies `local`, so the workers don't depend on this frame after it returns.
  for (int i = 0; i < TRABALHADORES; ++i) std::thread(atender_pedidos, local).detach();
  return (*servidor)->porta();
}

}  // namespace lunaveil
