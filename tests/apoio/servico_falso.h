#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lunaveil {

// How one request is answered.
struct Roteiro {
  std::string corpo{};
  int status = 200;  // a 200 becomes a 206 for a request with "Range: bytes=<n>-"
  std::string protocolo = "HTTP/1.1";
  std::string cabecalhos{};  // each line with its line end
  bool ignora_range = false;
  bool retem_cabeca = false;            // sends nothing until `liberar`
  std::optional<size_t> retem_apos{};   // sends that much of the body, and the rest after `liberar`
  std::optional<size_t> corta_apos{};   // sends that much of the body and hangs up
  std::chrono::milliseconds gotejo{0};  // the pause before each byte of the body
};

struct PedidoVisto {
  std::string alvo, cabeca, range;
};

// A scripted HTTP server on loopback.
class ServicoFalso {
 public:
  ServicoFalso();
  ServicoFalso(const ServicoFalso&) = delete;
  ~ServicoFalso() { liberar(); }

  // Without a final '/'.
  const std::string& url() const { return url_; }

  // For the requests to a percent-decoded path, in turn; the last one repeats. Other paths are 404.
  void servir(const std::string& caminho, std::vector<Roteiro> roteiros);
  void liberar();

  std::vector<PedidoVisto> pedidos() const;
  // The "Range" header, or "", of each request to a path.
  std::vector<std::string> ranges(const std::string& caminho) const;
  int conexoes() const;

 private:
  struct Partilhado;
  std::shared_ptr<Partilhado> partilhado_;
  std::string url_;
};

}  // namespace lunaveil
