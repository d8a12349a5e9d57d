#include "rede/cliente_http.h"

#include "apoio/apoio.h"
#include "apoio/servico_falso.h"

namespace lunaveil {
namespace {

Roteiro desvio(const std::string& destino) {
  return {.corpo = "moved", .status = 302, .cabecalhos = "Location: " + destino + "\r\n"};
}

TEST(ClienteHttp, FollowsRedirectsOverOneConnection) {
  ServicoFalso servico;
  servico.servir("/a", {desvio("é")});
  servico.servir("/é", {{ruido(600'000)}});
  const auto cliente = ClienteHttp::criar({});
  for (int vez = 0; vez < 3; ++vez) EXPECT_TRUE(*cliente->buscar(servico.url() + "/a") == ruido(600'000));
  EXPECT_EQ(servico.conexoes(), 1);
  EXPECT_THAT(servico.pedidos().front().cabeca, Not(HasSubstr("Accept-Encoding")));
}

TEST(ClienteHttp, HoldsLittleOfAFastBodyAtATime) {
  ServicoFalso servico;
  servico.servir("/", {{Bytes(32 << 20, 'x')}});
  size_t total = 0, maior = 0;
  const auto devagar = [&](std::string_view bytes) {
    total += bytes.size();
    maior = std::max(maior, bytes.size());
    std::this_thread::sleep_for(1ms);
    return true;
  };
  EXPECT_TRUE(ClienteHttp::criar({})->receber(servico.url(), {}, {[](int) { return true; }, devagar}));
  EXPECT_EQ(total, 32u << 20);
  EXPECT_LT(maior, 1u << 20);
}

TEST(ClienteHttp, NamesTheKindOfFailure) {
  ServicoFalso servico;
  const std::string url = servico.url() + "/x", onde = " for url (" + url + ")";
  const auto cliente = ClienteHttp::criar({});
  for (const auto& [roteiro, erro] : std::initializer_list<std::pair<Roteiro, std::string>>{
           {desvio("/x"), "error following redirect" + onde},
           {desvio("file:///etc/passwd"), "error following redirect" + onde},
           {{.corpo = "0123", .corta_apos = 2}, "request or response body error" + onde},
           {{.corpo = "abc", .status = 101, .corta_apos = 3}, "error sending request" + onde},
           {{.status = 302}, "o servidor respondeu 302 Found"},
           {{.status = 599}, "o servidor respondeu 599 <unknown status code>"}}) {
    servico.servir("/x", {roteiro});
    EXPECT_EQ(desfecho(cliente->buscar(url)), erro);
  }
  EXPECT_EQ(desfecho(cliente->get("http://127.0.0.1:1/")),
            "error sending request for url (http://127.0.0.1:1/)");
  EXPECT_EQ(desfecho(cliente->get("file:///etc/passwd")), "builder error for url (file:///etc/passwd)");
  EXPECT_EQ(desfecho(cliente->get("/x")), "builder error");
}

TEST(ClienteHttp, EachTimeOutBoundsItsOwnStep) {
  const Roteiro mudo{.retem_cabeca = true}, parado{.corpo = "0123", .retem_apos = 2};
  const Roteiro lento{.corpo = Bytes(60, 'x'), .gotejo = 25ms};
  const struct {
    Prazos prazos;
    Roteiro roteiro;
    const char* desfecho;
  } CASOS[] = {
      {{.total = 1s}, mudo, "error sending request"},
      {{.total = 1s}, lento, "request or response body error"},
      {{.leitura = 1s}, mudo, "error sending request"},
      {{.leitura = 1s}, parado, "request or response body error"},
      {{.conexao = 1s, .leitura = 1s}, lento, "ok"},
      {{.etapa = 1s}, mudo, "error sending request"},
      {{.etapa = 1s}, lento, "request or response body error"},
  };
  std::vector<std::jthread> juntos;
  for (const auto& caso : CASOS) {
    juntos.emplace_back([&] {
      ServicoFalso servico;
      servico.servir("/", {caso.roteiro});
      EXPECT_THAT(desfecho(ClienteHttp::criar(caso.prazos)->buscar(servico.url())), StartsWith(caso.desfecho))
          << "row " << &caso - CASOS;
    });
  }
}

}  // namespace
}  // namespace lunaveil
