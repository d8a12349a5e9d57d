#include "servidor/http.h"

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <optional>

#include "plataforma/erro_do_sistema.h"
#include "plataforma/soquetes.h"

namespace lunaveil {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;
using namespace std::chrono_literals;

// Beast can't hold a header value of 64 KiB.
constexpr uint32_t MAIOR_CABECA_BYTES = 60 * 1024;
constexpr size_t BYTES_POR_LEITURA = 16 * 1024;
constexpr auto ESPERA_PELO_SEGUINTE = 1ms;
constexpr auto PAUSA_APOS_ACEITE_FALHO = 100ms;

struct Conexao {
  Conexao(tcp::socket aceito, const std::atomic<int>& threads_livres)
      : soquete(std::move(aceito)), threads_livres(threads_livres) {
    recebido.reserve(BYTES_POR_LEITURA);
    recomecar();
  }

  void recomecar() {
    leitor.emplace();
    leitor->header_limit(MAIOR_CABECA_BYTES);
    leitor->body_limit(UINT64_MAX);
  }

  tcp::socket soquete;
  const std::atomic<int>& threads_livres;
  boost::beast::flat_buffer recebido{2 * MAIOR_CABECA_BYTES};
  std::optional<http::request_parser<http::buffer_body>> leitor;
  bool quebrada = false;
};

namespace {

// The request that this thread's `proximo_pedido` will give.
thread_local std::unique_ptr<Conexao> conexao_com_pedido;

void esperar_pedido(std::unique_ptr<Conexao> conexao) {
  Conexao& c = *conexao;
  http::async_read_header(c.soquete, c.recebido, *c.leitor,
                          [conexao = std::move(conexao)](error_code erro, size_t) mutable {
                            if (!erro) conexao_com_pedido = std::move(conexao);
                          });
}

// A client that is loading sends its next request at once, and the way through the queue would wake two
// threads for it. So this thread waits a moment itself, as long as another is free for everyone else.
void esperar_o_pedido_seguinte(std::unique_ptr<Conexao> conexao) {
  Conexao& c = *conexao;
  c.recomecar();
  error_code erro;
  // Asio's public waits have no time limit.
  if (c.threads_livres > 0 && c.recebido.size() == 0 &&
      esperar_leitura(static_cast<intptr_t>(c.soquete.native_handle()), ESPERA_PELO_SEGUINTE)) {
    c.recebido.commit(c.soquete.read_some(c.recebido.prepare(BYTES_POR_LEITURA), erro));
    if (!erro) c.recebido.consume(c.leitor->put(c.recebido.data(), erro));
    if (!erro) conexao_com_pedido = std::move(conexao);
    if (erro != http::error::need_more) return;
  }
  esperar_pedido(std::move(conexao));
}

void consumir_corpo(Conexao& conexao, auto guardar) {
  char pedaco[BYTES_POR_LEITURA];
  auto& corpo = conexao.leitor->get().body();
  while (!conexao.quebrada && !conexao.leitor->is_done()) {
    corpo.data = pedaco;
    corpo.size = sizeof pedaco;
    error_code erro;
    http::read(conexao.soquete, conexao.recebido, *conexao.leitor, erro);
    conexao.quebrada = erro && erro != http::error::need_buffer;
    guardar(std::string_view(pedaco, sizeof pedaco - corpo.size));
  }
}

bool espera_continuar(const Conexao& conexao) {
  const auto& cabeca = conexao.leitor->get();
  return !conexao.leitor->is_done() && cabeca.version() >= 11 &&
         boost::beast::iequals(cabeca[http::field::expect], "100-continue");
}

// Not strftime, whose names follow the locale.
std::string data_de_agora() {
  using namespace std::chrono;
  const auto agora = floor<seconds>(system_clock::now());
  const auto dia = floor<days>(agora);
  const year_month_day data(dia);
  const hh_mm_ss hora(agora - dia);
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.3s, %02u %.3s %04d %02d:%02d:%02d GMT",
                &"SunMonTueWedThuFriSat"[3 * weekday(dia).c_encoding()], unsigned(data.day()),
                &"JanFebMarAprMayJunJulAugSepOctNovDec"[3 * (unsigned(data.month()) - 1)], int(data.year()),
                int(hora.hours().count()), int(hora.minutes().count()), int(hora.seconds().count()));
  return texto;
}

}  // namespace

Pedido::Pedido(std::unique_ptr<Conexao> conexao) : conexao_(std::move(conexao)) {}
Pedido::Pedido(Pedido&&) noexcept = default;
Pedido::~Pedido() = default;

std::string_view Pedido::metodo() const { return conexao_->leitor->get().method_string(); }

std::string_view Pedido::alvo() const { return conexao_->leitor->get().target(); }

std::string_view Pedido::cabecalho(std::string_view nome) const {
  const auto [primeiro, fim] = conexao_->leitor->get().equal_range(nome);
  return primeiro == fim ? std::string_view() : std::string_view(primeiro->value());
}

Bytes Pedido::ler_corpo() {
  if (espera_continuar(*conexao_)) {
    error_code ignorado;
    http::write(conexao_->soquete, http::response<http::empty_body>(http::status::continue_, 11), ignorado);
  }
  Bytes corpo;
  consumir_corpo(*conexao_, [&](std::string_view pedaco) { corpo += pedaco; });
  return corpo;
}

void Pedido::responder(int status, const Cabecalhos& cabecalhos, std::string_view corpo) && {
  // An unread body stands before the next request. One that the client is holding back ends the connection.
  if (!espera_continuar(*conexao_)) consumir_corpo(*conexao_, [](std::string_view) {});
  const auto& cabeca = conexao_->leitor->get();
  const bool manter = conexao_->leitor->is_done() && cabeca.keep_alive();

  http::response<http::span_body<const char>> resposta;
  resposta.version(cabeca.version());
  resposta.result(static_cast<unsigned>(status));
  for (const auto& [nome, valor] : cabecalhos) resposta.insert(nome, valor);
  resposta.insert(http::field::date, data_de_agora());
  resposta.insert(http::field::server, "Lunaveil");
  resposta.keep_alive(manter);
  if (resposta.result() != http::status::no_content && resposta.result() != http::status::not_modified) {
    resposta.content_length(corpo.size());
    if (cabeca.method() != http::verb::head) resposta.body() = {corpo.data(), corpo.size()};
  }

  error_code erro;
  http::write(conexao_->soquete, resposta, erro);
  if (manter && !erro) esperar_o_pedido_seguinte(std::move(conexao_));
  conexao_.reset();
}

struct ServidorHttp::Escuta {
  void aceitar() {
    aceitador.async_accept([this](error_code erro, tcp::socket soquete) {
      if (erro) {
        // Out of handles, most likely: at once it would only fail again.
        pausa.expires_after(PAUSA_APOS_ACEITE_FALHO);
        return pausa.async_wait([this](error_code) { aceitar(); });
      }
      aceitar();
      soquete.set_option(tcp::no_delay(true), erro);
      // Asio then waits by polling. Under Wine a blocking send to a peer that has gone may never return.
      soquete.native_non_blocking(true, erro);
      esperar_pedido(std::make_unique<Conexao>(std::move(soquete), threads_livres));
    });
  }

  std::atomic<int> threads_livres = 0;
  asio::io_context fila;
  tcp::acceptor aceitador{fila, {asio::ip::address_v4::loopback(), 0}, /*reuse_addr=*/false};
  const uint16_t porta = aceitador.local_endpoint().port();
  asio::steady_timer pausa{fila};
};

ServidorHttp::ServidorHttp() : escuta_(std::make_unique<Escuta>()) { escuta_->aceitar(); }
ServidorHttp::~ServidorHttp() = default;

Resultado<std::shared_ptr<ServidorHttp>> ServidorHttp::escutar() {
  try {
    return std::shared_ptr<ServidorHttp>(new ServidorHttp);
  } catch (const boost::system::system_error& falha) {
    return erro_do_sistema(falha.code().value());
  }
}

uint16_t ServidorHttp::porta() const { return escuta_->porta; }

Pedido ServidorHttp::proximo_pedido() {
  if (!conexao_com_pedido) {
    ++escuta_->threads_livres;
    try {
      while (!conexao_com_pedido) escuta_->fila.run_one();
    } catch (...) {
      --escuta_->threads_livres;
      throw;
    }
    --escuta_->threads_livres;
  }
  return Pedido(std::move(conexao_com_pedido));
}

}  // namespace lunaveil
