#include "apoio/motor_falso.h"
#include "main/contexto.h"

namespace lunaveil {
namespace {

class Casca : public Test {
 protected:
  void abrir(const std::string& rotulo) {
    ASSERT_TRUE(aplicacao->abrir_janela({rotulo, "index.html", {}, "", ""}));
  }

  bool ecoar(const Invocacao& invocacao) {
    ++executados;
    const auto texto = invocacao.texto("texto");
    invocacao.responder(texto ? Resultado<Json>(texto_json(*texto)) : texto.erro());
    return true;
  }

  int executados = 0;
  MotorFalso* motor = new MotorFalso;
  std::shared_ptr<Aplicacao> aplicacao =
      std::make_shared<Aplicacao>(Aplicacao::Programa{{}, std::bind_front(&Casca::ecoar, this), {}},
                                  criar_contexto(), std::unique_ptr<Motor>(motor));
};

TEST_F(Casca, OnlyTheWholeOwnOriginRunsACommand) {
  abrir("main");
  for (const char* remetente :
       {"https://jogo.example/api.html", "https://app.teste.mal.example/", "https://app.teste@mal.example/",
        "https://app.teste:8443/", "http://app.teste/", "https://mal.example/#https://app.teste/",
        "blob:https://app.teste/1", "about:blank", "null", ""}) {
    for (std::string comando : {"ecoar", "eventos:ouvir"}) {
      EXPECT_THAT(motor->chamar(comando, "{}", remetente), Rejeitada("comando não permitido: " + comando))
          << remetente;
    }
  }
  EXPECT_EQ(executados, 0);
  EXPECT_THAT(motor->chamar("ecoar", R"js({"texto":"\");x(\"\n"})js"), Cumprida(R"js("\");x(\"\n")js"));
}

TEST_F(Casca, ShellCommandNeedsAGrantForItsWindow) {
  abrir("main");
  EXPECT_THAT(motor->chamar("eventos:ouvir"), Cumprida("null"));
  EXPECT_THAT(motor->chamar("janela:fechar"), Rejeitada("comando não permitido: janela:fechar"));
  abrir("Main");
  EXPECT_THAT(motor->chamar("eventos:ouvir"), Rejeitada("comando não permitido: eventos:ouvir"));
}

TEST_F(Casca, ServesPageFilesAtTheOwnOriginOnly) {
  abrir("main");
  EXPECT_EQ(motor->janela.ao_pedir(motor->janela.url + "?x#y")->tipo, "text/html");
  EXPECT_FALSE(motor->janela.ao_pedir("https://outra.teste/index.html"));
  EXPECT_FALSE(motor->janela.ao_pedir("https://app.teste/INDEX.html"));
}

}  // namespace
}  // namespace lunaveil
