#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/resultado.h"

// Failures read "<kind of failure> for url (<url>)"; a time-out has the kind of the step that it interrupted.
namespace lunaveil {

// A limit that is not given does not apply.
struct Prazos {
  using Prazo = std::optional<std::chrono::milliseconds>;

  Prazo total{};    // the whole exchange
  Prazo conexao{};  // connecting
  Prazo leitura{};  // each wait for data
  Prazo etapa{};    // the wait for the answer's head, and again the whole of its body
};

class Transferencia;
class ReservaDeConexoes;

// An answer whose head has arrived. It belongs to one thread at a time; dropping it abandons the body.
class RespostaHttp {
 public:
  explicit RespostaHttp(std::unique_ptr<Transferencia> transferencia);
  RespostaHttp(RespostaHttp&&) noexcept;
  ~RespostaHttp();

  int status() const;

  // Waits for more of the body, valid until the next call. Empty at its end.
  // Every byte that arrived is handed out before a failure is.
  Resultado<std::string_view> proximo_pedaco();

  Resultado<Bytes> corpo_inteiro();

 private:
  std::unique_ptr<Transferencia> transferencia_;
};

// GET over http and https, with certificates verified, redirects followed and no compression offered.
// Any number of threads may use one client and its copies, which share the open connections.
class ClienteHttp {
 public:
  static Resultado<ClienteHttp> criar(const Prazos& prazos);

  // Each of `cabecalhos` is a line "Name: value".
  Resultado<RespostaHttp> get(std::string_view url, const std::vector<std::string>& cabecalhos = {}) const;

  // The whole body of a successful answer. Any other status is the failure `erro_de_status`.
  Resultado<Bytes> buscar(std::string_view url, const std::vector<std::string>& cabecalhos = {}) const;

 private:
  explicit ClienteHttp(const Prazos& prazos);

  Prazos prazos_;
  std::shared_ptr<ReservaDeConexoes> reserva_;
};

}  // namespace lunaveil
