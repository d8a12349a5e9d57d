/*
 * Wraps Boost.Asio in blocking calls for tests that need control over the bytes on the wire.
 * Copies of a `Soquete` share one `Ligacao`, which holds the socket, the bytes received but not
 * yet asked for, and the last error. Reads top up that buffer and then take from its front.
 */
#include "apoio/soquete.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <thread>

namespace lunaveil {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// Never destroyed, as threads may still be waiting on its sockets when the process ends.
asio::io_context& contexto() {
  static auto* unico = new asio::io_context;
  return *unico;
}

}  // namespace

struct Soquete::Ligacao {
  std::string tirar(size_t quantos) {
    std::string tirado = recebido.substr(0, quantos);
    recebido.erase(0, quantos);
    return tirado;
  }

  tcp::socket soquete{contexto()};
  // `read_until` may bring in more than the head; the surplus stays here for the next read.
  std::string recebido;
  boost::system::error_code erro;
};

Soquete Soquete::conectar(uint16_t porta, const char* endereco) {
  Soquete novo;
  novo.ligacao_ = std::make_shared<Ligacao>();
  novo.ligacao_->soquete.connect({asio::ip::make_address(endereco), porta});
  novo.ligacao_->soquete.set_option(tcp::no_delay(true));
  return novo;
}

uint16_t Soquete::escutar(std::function<void(Soquete)> atender) {
  // Port 0 lets the system choose a free one; it is read back before the acceptor moves into its
  // thread.
  tcp::acceptor aceitador(contexto(), {asio::ip::address_v4::loopback(), 0}, false);
  const uint16_t porta = aceitador.local_endpoint().port();
  std::thread([aceitador = std::move(aceitador), atender]() mutable {
    for (boost::system::error_code erro;;) {
      Soquete aceito;
      aceito.ligacao_ = std::make_shared<Ligacao>();
      aceitador.accept(aceito.ligacao_->soquete, erro);
      if (erro) return;
      // Takes an error code, as an exception that escaped this detached thread would end the
      // process.
      aceito.ligacao_->soquete.set_option(tcp::no_delay(true), aceito.ligacao_->erro);
      std::thread(atender, std::move(aceito)).detach();
    }
  }).detach();
  return porta;
}

void Soquete::enviar(std::string_view bytes) {
  asio::write(ligacao_->soquete, asio::buffer(bytes), ligacao_->erro);
}

void Soquete::encerrar_envio() { ligacao_->soquete.shutdown(tcp::socket::shutdown_send, ligacao_->erro); }

std::string Soquete::ler_ate(std::string_view marca) {
  auto& l = *ligacao_;
  // `read_until` gives 0 on failure, so nothing is taken and what did arrive stays in `recebido`.
  return l.tirar(asio::read_until(l.soquete, asio::dynamic_buffer(l.recebido), marca, l.erro));
}

std::string Soquete::ler(size_t quantos) {
  auto& l = *ligacao_;
  // Asks the socket only for what the buffer lacks: with 300 of 1000 bytes in hand, 700.
  if (l.recebido.size() < quantos) {
    asio::read(l.soquete, asio::dynamic_buffer(l.recebido),
               asio::transfer_exactly(quantos - l.recebido.size()), l.erro);
  }
  return l.tirar(quantos);
}

intptr_t Soquete::descritor() { return static_cast<intptr_t>(ligacao_->soquete.native_handle()); }

std::string valor_do_cabecalho(std::string_view cabeca, const std::string& nome) {
  // The line break in front keeps the name from matching inside another header; the match is
  // case-sensitive.
  const std::string marca = "\r\n" + nome + ": ";
  const size_t achada = cabeca.find(marca);
  if (achada == cabeca.npos) return "";
  cabeca.remove_prefix(achada + marca.size());
  return std::string(cabeca.substr(0, cabeca.find('\r')));
}

}  // namespace lunaveil
