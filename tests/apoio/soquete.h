#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lunaveil {

// A blocking TCP connection on loopback. Failures show only as missing bytes.
class Soquete {
 public:
  // Throws when it is refused.
  static Soquete conectar(uint16_t porta, const char* endereco = "127.0.0.1");

  // Gives a port, and hands each connection to it to `atender` on a thread of its own until the process ends.
  static uint16_t escutar(std::function<void(Soquete)> atender);

  void enviar(std::string_view bytes);
  void encerrar_envio();

  // Up to and including `marca`; empty if the connection ends first.
  std::string ler_ate(std::string_view marca);

  // Fewer bytes than asked only if the connection ends first.
  std::string ler(size_t quantos);

  intptr_t descritor();

 private:
  struct Ligacao;
  std::shared_ptr<Ligacao> ligacao_;
};

// The value of a header in the text of an HTTP head; empty when it is absent.
std::string valor_do_cabecalho(std::string_view cabeca, const std::string& nome);

}  // namespace lunaveil
