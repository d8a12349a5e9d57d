#include "apoio/servidor_de_teste.h"

namespace lunaveil {
namespace {

using RotaEntrada = ServidorDeTeste;

TEST_F(RotaEntrada, RangeGetsItsPart) {
  publicar({{{{"dez", "0123456789"}}}});
  for (const auto& [valor, corpo] : {std::pair{"0-4", "01234"s},
                                     {"5-", "56789"},
                                     {"5", "56789"},
                                     {"7-100", "789"},
                                     {"-3", "789"},
                                     {"-20", "0123456789"},
                                     {"0-1,5-6", "0123456789"},
                                     {"abc-4", "01234"},
                                     {"+2-+4", "234"},
                                     {"18446744073709551616-", "0123456789"},
                                     {"9-9\r\nRange: bytes=0-0", "9"}}) {
    const auto resposta = get("/grf/dez", "rANGE: bytes="s + valor + "\r\n");
    EXPECT_EQ(resposta.status, 206) << valor;
    EXPECT_EQ(resposta.corpo, corpo) << valor;
    EXPECT_THAT(resposta.cabeca,
                HasSubstr("no-store\r\nContent-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\n"
                          "Content-Range: bytes "s +
                          corpo.front() + '-' + corpo.back() + "/10\r\n"));
  }
}

TEST_F(RotaEntrada, UnusableRangeGetsTheWholeEntry) {
  publicar({{{{"dez", "0123456789"}, {"vazia", ""}}}});
  for (std::string valor :
       {"bytes=-0", "bytes=-", "bytes=", "bytes=10-", "bytes=4-2", "Bytes=0-4", "x\r\nRange: bytes=0-4"}) {
    const auto resposta = get("/grf/dez", "Range: " + valor + "\r\n");
    EXPECT_EQ(resposta.status, 200) << valor;
    EXPECT_EQ(resposta.corpo, "0123456789") << valor;
  }
  EXPECT_EQ(get("/grf/vazia", "Range: bytes=0-\r\n").status, 200);
}

TEST_F(RotaEntrada, DecodedNameFindsTheEntryAndItsType) {
  const struct {
    const char *gravado, *pedido, *tipo;
  } CASOS[] = {
      {"data\\\xC4 +.jpg", "data%2F%C3%84%20+.JPG", "image/jpeg"},
      {"€.jpeg.png", "%E2%82%AC.jpeg.png", "image/png"},
      {"\uFFFD.tga", "%C4%2Etga", "image/x-tga"},
      {"ogg", "ogg", "audio/ogg"},
      {"x.wav.", "x.wav.", "application/octet-stream"},
  };
  for (const auto& caso : CASOS) {
    publicar({{{{caso.gravado, "achada"}}}});
    const auto resposta = get("/grf/"s + caso.pedido);
    EXPECT_EQ(resposta.corpo, "achada") << caso.pedido;
    EXPECT_EQ(resposta["Content-Type"], caso.tipo);
  }
}

TEST_F(RotaEntrada, MissingEntryIsFetchedWholeEachTime) {
  remoto.servir("/remoto/a/b c.png", {{.corpo = "0123456789", .cabecalhos = "Content-Type: text/html\r\n"}});
  EXPECT_EQ(get("/grf/a%2fb%20c.png?v=1")["Content-Type"], "image/png");
  publicar({});
  EXPECT_EQ(cru("PUT /grf/a%2fb%20c.png HTTP/1.1\r\nRange: bytes=2-4\r\n\r\n").corpo, "234");
  EXPECT_THAT(remoto.pedidos(),
              AllOf(SizeIs(2), Each(FieldsAre(_, StartsWith("GET /remoto/a%2fb%20c.png HTTP/1.1\r\n"), ""))));
}

TEST_F(RotaEntrada, RemoteFailureIsAStatusAndNothingElse) {
  porta = iniciar_servidor(remoto.url() + "/remoto/", vaga, 1s);
  for (const auto& [roteiro, status] :
       std::initializer_list<std::pair<Roteiro, int>>{{{.corpo = "segredo", .status = 404}, 404},
                                                      {{.status = 304}, 304},
                                                      {{.status = 599}, 599},
                                                      {{.status = 999}, 999},
                                                      {{.status = 1000, .protocolo = "HTTP/2"}, 502},
                                                      {{.status = 65736, .protocolo = "HTTP/2"}, 502},
                                                      {{.status = 204}, 200},
                                                      {{.corpo = "0123", .corta_apos = 2}, 502},
                                                      {{.retem_cabeca = true}, 502}}) {
    remoto.servir("/remoto/x", {roteiro});
    const auto resposta = get("/grf/x");
    EXPECT_EQ(resposta.status, status);
    EXPECT_EQ(resposta.corpo, "");
    EXPECT_EQ(resposta["Content-Type"].empty(), status != 200);
  }
}

TEST_F(RotaEntrada, RequestCantChooseAnotherHost) {
  ServicoFalso outro;
  outro.servir("/x", {{"alheio"}});
  const std::string host_do_outro = outro.url().substr(sizeof "http://" - 1);
  for (const auto& [endereco, resto] : std::initializer_list<std::pair<std::string, std::string>>{
           {remoto.url(), "@" + host_do_outro + "/x"},
           {"http://127.0.0.1", host_do_outro.substr(host_do_outro.find(':')) + "/x"},
           {"", outro.url() + "/x"},
           {"", "file:///etc/passwd"},
           {"file:///etc/", "passwd"}}) {
    porta = iniciar_servidor(endereco, vaga);
    EXPECT_EQ(get("/grf/" + resto).status, 502) << endereco << " + " << resto;
  }
  EXPECT_THAT(outro.pedidos(), IsEmpty());

  remoto.servir("/y", {{.status = 302, .cabecalhos = "Location: " + outro.url() + "/x\r\n"}});
  porta = iniciar_servidor(remoto.url(), vaga);
  EXPECT_EQ(get("/grf//y").corpo, "alheio") << "the service itself may redirect";
}

}  // namespace
}  // namespace lunaveil
