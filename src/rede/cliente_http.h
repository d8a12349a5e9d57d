#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/resultado.h"

namespace lunaveil {

// A limit that is not given does not apply.
struct Prazos {
  using Prazo = std::optional<std::chrono::milliseconds>;

  Prazo total{};    // the whole exchange
  Prazo conexao{};  // connecting
  Prazo leitura{};  // each wait for data
  Prazo etapa{};    // the wait for the answer's head, and again the whole of its body
};

// Takes an answer as it arrives, on the thread that asked for it. Neither function may throw.
// Either may give false to abandon the rest of the answer, which is no failure of the request.
struct Receptor {
  std::function<bool(int status)> cabeca;
  std::function<bool(std::string_view bytes)> pedaco;
};

struct RespostaHttp {
  int status = 0;
  Bytes corpo;  // read only when the status is a success
};

class ReservaDeConexoes;

// GET over http and https, with certificates verified, redirects followed and no compression offered.
// Any number of threads may use one client and its copies, which share the open connections.
// Failures read "<kind of failure> for url (<url>)"; a time-out has the kind of the step that it interrupted.
class ClienteHttp {
 public:
  // Each is a line "Name: value".
  using Linhas = std::vector<std::string>;

  static Resultado<ClienteHttp> criar(const Prazos& prazos);

  // Every byte that arrived is handed over before a failure is reported.
  Resultado<> receber(std::string_view url, const Linhas& cabecalhos, const Receptor& receptor) const;

  Resultado<RespostaHttp> get(std::string_view url, const Linhas& cabecalhos = {}) const;

  // The body of a successful answer. Any other status is the failure `erro_de_status`.
  Resultado<Bytes> buscar(std::string_view url, const Linhas& cabecalhos = {}) const;

 private:
  explicit ClienteHttp(const Prazos& prazos);

  Prazos prazos_;
  std::shared_ptr<ReservaDeConexoes> reserva_;
};

}  // namespace lunaveil
