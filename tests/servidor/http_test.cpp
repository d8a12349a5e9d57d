#include <future>

#include "apoio/servidor_de_teste.h"

namespace lunaveil {
namespace {

class Servidor : public ServidorDeTeste {
 protected:
  Servidor() { publicar({{{{"a", "abc"}}}}); }
};

TEST_F(Servidor, DispatchesByMethodAndPathOnOneLoopbackConnection) {
  const struct {
    std::string pedido;
    int status;
    const char* corpo;
  } CASOS[] = {
      {"OPTIONS *", 204, ""},           {"OPTIONS /grf/a", 204, ""}, {"GET /", 404, "404"},
      {"GET /grf", 404, "404"},         {"GET /GRF/a", 404, "404"},  {"POST /?/grf/", 404, "404"},
      {"GET /grf/a?x=/b", 200, "abc"},  {"PUT /grf/a", 200, "abc"},  {"INVENTADO /grf/a", 200, "abc"},
      {"POST /grf/batch?x", 200, "{}"}, {"POST /grf/?x", 200, "a"},  {"POST /grf/batch/", 405, ""},
      {"POST /grf/BATCH", 405, ""},
  };
  EXPECT_ANY_THROW(Soquete::conectar(porta, "127.0.0.2")) << "it listens on this machine's other addresses";
  Soquete soquete = Soquete::conectar(porta);
  for (const auto& caso : CASOS) {
    soquete.enviar(caso.pedido + " HTTP/1.1\r\nContent-Length: 1\r\n\r\n.");
    const auto resposta = ler_resposta(soquete);
    EXPECT_EQ(resposta.status, caso.status) << caso.pedido;
    EXPECT_EQ(resposta.corpo, caso.corpo) << caso.pedido;
    EXPECT_THAT(resposta["Date"], AllOf(SizeIs(29), EndsWith(" GMT")));
  }
}

TEST_F(Servidor, HeadHasTheLengthOfItsGetAndNoBody) {
  Soquete soquete = Soquete::conectar(porta);
  soquete.enviar("HEAD /grf/a HTTP/1.1\r\n\r\nGET /grf/a HTTP/1.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(ler_resposta(soquete, false)["Content-Length"], "3");
  EXPECT_THAT(soquete.ler(10'000), AllOf(StartsWith("HTTP/1.1 200 OK\r\n"), EndsWith("\r\n\r\nabc")));
}

TEST_F(Servidor, AsksForAChunkedBodyThatTheClientHoldsBack) {
  Soquete soquete = Soquete::conectar(porta);
  soquete.enviar("POST /grf/batch HTTP/1.1\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n");
  EXPECT_EQ(soquete.ler_ate("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  soquete.enviar("9\r\n{\"files\":\r\n6\r\n[\"a\"]}\r\n0\r\n\r\n");
  EXPECT_EQ(ler_resposta(soquete).corpo, R"({"a":"YWJj"})");
}

TEST_F(Servidor, NinthRequestWaitsButIdleConnectionsHoldNobody) {
  std::vector<Soquete> ociosos;
  for (int i = 0; i < 20; ++i) {
    ociosos.push_back(Soquete::conectar(porta));
    if (i % 2) ociosos.back().enviar("GET /grf/a HTTP/1.1\r\nHost:");
  }
  remoto.servir("/remoto/lento", {{.corpo = "enfim", .retem_cabeca = true}});
  std::vector<std::future<RespostaLida>> respostas;
  for (int i = 0; i < 9; ++i)
    respostas.push_back(std::async(std::launch::async, [&] { return get("/grf/lento"); }));
  EXPECT_TRUE(esperar([&] { return remoto.pedidos().size() >= 8; }));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(remoto.pedidos().size(), 8u);
  remoto.liberar();
  for (auto& resposta : respostas) EXPECT_EQ(resposta.get().corpo, "enfim");
}

TEST_F(Servidor, BusyConnectionsStarveNoOther) {
  std::atomic<int> servidos = 0;
  std::vector<std::jthread> clientes;
  for (int i = 0; i < 12; ++i) {
    clientes.emplace_back([&](std::stop_token parar) {
      Soquete soquete = Soquete::conectar(porta);
      for (int vez = 1; !parar.stop_requested(); servidos += ++vez == 20) {
        // A head in two pieces, the first of which the worker may get by itself.
        soquete.enviar("GET /grf/a HTTP/1.1\r\nX:");
        soquete.enviar(" y\r\n\r\n");
        ASSERT_EQ(ler_resposta(soquete).corpo, "abc");
      }
    });
  }
  EXPECT_TRUE(esperar([&] { return servidos == 12; }));
}

TEST_F(Servidor, BadClientCostsOnlyItsOwnRequest) {
  const Bytes grande = ruido(16 << 20);
  publicar({{{{"a", "abc"}}}}, {{"grande", pasta.gravar("grande", grande)}});
  const std::string post = "POST /grf/ HTTP/1.1\r\n", enorme(200'000, 'x');
  const std::string RUINS[] = {
      ruido(5000),
      "GET /grf/a HTTP/1.1\r\nX: " + enorme + "\r\n\r\n",
      post + "Content-Length: 18446744073709551000\r\n\r\ncurto",
      post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
      post + "Transfer-Encoding: chunked\r\n\r\n0\r\nX: " + enorme.substr(0, 70'000) + "\r\n\r\n",
      "GET /grf/grande HTTP/1.1\r\n\r\n",
  };
  for (const std::string& ruim : RUINS) {
    // More often than there are workers, in case each one cost a worker.
    for (int vez = 0; vez < 9; ++vez) {
      Soquete soquete = Soquete::conectar(porta);
      soquete.enviar(ruim);
      soquete.encerrar_envio();
      soquete.ler(1);
    }
    EXPECT_EQ(get("/grf/a").corpo, "abc") << ruim.substr(0, 60);
  }
  EXPECT_TRUE(get("/grf/grande").corpo == grande);
  EXPECT_EQ(cru(post + "Content-Length: 99\r\n\r\nfilter=^a").corpo, "a") << "what did arrive is used";
}

TEST_F(Servidor, EmptyingAndPublishingDisturbNoRequest) {
  const Bytes conteudo = ruido(50'000);
  remoto.servir("/remoto/b", {{conteudo}});
  const GrfDeTeste grf{{registro_comprimido("b", conteudo)}, 0x200, true};
  const std::jthread trocas([&](std::stop_token parar) {
    for (; !parar.stop_requested(); vaga->esvaziar()) {
      publicar({grf});
      std::this_thread::sleep_for(1ms);
    }
  });
  std::vector<std::jthread> clientes;
  for (int i = 0; i < 4; ++i) {
    clientes.emplace_back([&] {
      for (int vez = 0; vez < 50; ++vez) EXPECT_TRUE(get("/grf/b").corpo == conteudo);
    });
  }
}

}  // namespace
}  // namespace lunaveil
