#include "main/atualizacao.h"

#include <future>

#include "ajustes_de_compilacao.h"
#include "apoio/jogo_de_teste.h"

namespace lunaveil {
namespace {

class Atualizacao : public JogoDeTeste {
 protected:
  static constexpr char REGISTRO[] = "/assets/Lunaveil-Setup.json",
                        INSTALADOR[] = "/assets/Lunaveil-Setup.exe";

  const std::string url = servico.url() + INSTALADOR;
  const Bytes sem_assinatura = "MZ" + ruido(99'998);
  // The temporary folder, on either system.
  const Variavel tmp{"TMP", pasta.caminho()}, tmpdir{"TMPDIR", pasta.caminho()};
};

TEST_F(Atualizacao, VersionPartsAreLenient) {
  for (const auto& [texto, partes] : std::initializer_list<std::pair<const char*, std::vector<uint64_t>>>{
           {"\u3000 vv1.02.+3\u00A0\n", {1, 2, 3}},
           {"V2.v3", {0, 0}},
           {"v 1.2", {0, 2}},
           {"", {0}},
           {"1..-4.3-beta.", {1, 0, 0, 0, 0}},
           {"18446744073709551615.18446744073709551616", {UINT64_MAX, 0}}}) {
    EXPECT_EQ(partes_versao(texto), partes) << texto;
  }
}

TEST_F(Atualizacao, OffersOnlyANewerVersion) {
  const std::string atual = VERSAO_LANCADOR;
  const auto registro = [](const std::string& versao) {
    return Roteiro{R"({"versao":")" + versao + "\",\"x\":\"\xFF\"}"};
  };
  for (const std::string& versao : {" v999 "s, atual + ".0", atual + "1"}) {
    servico.servir(REGISTRO, {registro(versao)});
    const auto nova = *novo_exe(estado);
    ASSERT_TRUE(nova) << versao;
    EXPECT_EQ(em_json(*nova),
              R"({"versao":")" + versao + R"(","atual":")" + atual + R"(","url":")" + url + "\"}");
  }
  for (const Roteiro& roteiro :
       {registro(atual), registro("0.999"), registro("V999"), registro(""), Roteiro{R"({"versao":999})"},
        Roteiro{R"(["999"])"}, Roteiro{R"({"versao":"999"} x)"},
        Roteiro{.corpo = registro("999").corpo, .status = 404},
        Roteiro{.corpo = registro("999").corpo + ' ', .retem_apos = registro("999").corpo.size()}}) {
    servico.servir(REGISTRO, {roteiro});
    EXPECT_FALSE(*novo_exe(estado, 1s)) << roteiro.corpo;
  }
  EXPECT_THAT(servico.pedidos().front().cabeca, HasSubstr("\r\nCache-Control: no-cache\r\n"));
}

TEST_F(Atualizacao, WritesNothingForAForeignAddressOrABadDownload) {
  EXPECT_EQ(desfecho(atualizar_exe(estado, url + "?x", "2")), "endereço do instalador inválido");
  EXPECT_THAT(servico.pedidos(), IsEmpty());
  for (const auto& [roteiro, texto] : std::initializer_list<std::pair<Roteiro, std::string>>{
           {{.status = 404}, "o servidor respondeu 404 Not Found"},
           {{sem_assinatura.substr(0, 99'999)}, "instalador invalido"},
           {{"ZM" + sem_assinatura}, "instalador invalido"},
           {{.corpo = sem_assinatura, .retem_apos = 9},
            "request or response body error for url (" + url + ")"}}) {
    servico.servir(INSTALADOR, {roteiro});
    EXPECT_EQ(desfecho(atualizar_exe(estado, url, "2", 1s)), texto);
  }
  EXPECT_THAT(pasta.arvore(""), IsEmpty());
}

TEST_F(Atualizacao, UnsignedSetupIsRefusedAndASecondCallIsTurnedAway) {
  servico.servir(INSTALADOR, {{.corpo = sem_assinatura, .retem_cabeca = true}});
  auto primeira =
      std::async(std::launch::async, [&] { return atualizar_exe(estado, url, "../1.2-rc+é\\\" & x"); });
  EXPECT_TRUE(esperar([&] { return !servico.pedidos().empty(); }));
  EXPECT_EQ(desfecho(atualizar_exe(estado, url, "2")), "a atualização já está em andamento");
  servico.liberar();
  EXPECT_EQ(desfecho(primeira.get()), "instalador invalido");
  EXPECT_TRUE(pasta.arvore("") == (Arvore{{"Lunaveil-Setup-..1.2rcx.exe", sem_assinatura}}));
}

}  // namespace
}  // namespace lunaveil
