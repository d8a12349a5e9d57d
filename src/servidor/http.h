#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

// HTTP/1.1 on the loopback interface. It has no threads of its own: whoever waits for a request also accepts
// connections and reads request heads meanwhile, so an idle or slow connection holds no thread.
namespace lunaveil {

// The texts are borrowed.
struct Cabecalho {
  std::string_view nome, valor;
};
using Cabecalhos = std::vector<Cabecalho>;

struct Conexao;

// A request whose head has arrived. Dropping it unanswered closes its connection.
class Pedido {
 public:
  explicit Pedido(std::unique_ptr<Conexao> conexao);
  Pedido(Pedido&&) noexcept;
  ~Pedido();

  std::string_view metodo() const;

  // As received: still percent-encoded, with its query.
  std::string_view alvo() const;

  // The value of the first header of that name, letter case ignored. Empty when there is none.
  std::string_view cabecalho(std::string_view nome) const;

  // Sends the interim 100 if the client waits for it. After a failure it gives what had arrived.
  Bytes ler_corpo();

  // On the thread that took the request, which is to ask for the next one afterwards.
  // Adds the date, the server's name and the length after `cabecalhos`. A failure to send is dropped.
  void responder(int status, const Cabecalhos& cabecalhos, std::string_view corpo) &&;

 private:
  std::unique_ptr<Conexao> conexao_;
};

class ServidorHttp {
 public:
  // Listens on 127.0.0.1, at a port that the system chooses.
  static Resultado<std::shared_ptr<ServidorHttp>> escutar();
  ~ServidorHttp();

  uint16_t porta() const;

  // Waits for a request. Any number of threads may wait; each request goes to one of them.
  Pedido proximo_pedido();

 private:
  ServidorHttp();

  struct Escuta;
  std::unique_ptr<Escuta> escuta_;
};

}  // namespace lunaveil
