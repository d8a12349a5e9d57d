#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "grf/indice.h"
#include "rede/cliente_http.h"
#include "servidor/http.h"

// The routes under "/grf/". Each answers its request exactly once; a null `indice` means that none is
// published.
namespace lunaveil {

// What one worker thread works with. The copies share the client's connections, the listener and the slot.
struct ServidorLocal {
  std::string url_grf;
  ClienteHttp cliente;
  std::shared_ptr<ServidorHttp> servidor;
  std::shared_ptr<const IndicePublicado> indice;
};

// One entry, whole or as a byte range, from the index or else from the remote archive address.
// `resto` is the path after "/grf/", still percent-encoded.
void rota_entrada(const ServidorLocal& local, Pedido pedido, std::string_view resto);

// The installed entries among those that the JSON `corpo` names, as Base64.
void rota_lote(Pedido pedido, std::string_view corpo, const IndiceGrf* indice);

// The archives' entry names that match the pattern in the form text `corpo`.
void rota_lista(Pedido pedido, std::string_view corpo, const IndiceGrf* indice);

}  // namespace lunaveil
