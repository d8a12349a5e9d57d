#include "main/comandos.h"

#include "apoio/motor_falso.h"
#include "apoio/servico_falso.h"
#include "atualizador/estado.h"
#include "main/contexto.h"
#include "main/janela.h"

namespace lunaveil {
namespace {

class Comandos : public Test {
 protected:
  void iniciar(const std::string& base) {
    estado = std::make_shared<Estado>(pasta.caminho(), base, std::make_shared<IndicePublicado>());
    aplicacao = std::make_shared<Aplicacao>(
        Aplicacao::Programa{estado, despachar_comando, std::bind_front(criar_janela, "", "")},
        criar_contexto(), std::unique_ptr<Motor>(motor = new MotorFalso));
    aplicacao->rodar();
  }

  PastaTemporaria pasta;
  ServicoFalso servico;
  MotorFalso* motor = nullptr;
  std::shared_ptr<Estado> estado;
  std::shared_ptr<Aplicacao> aplicacao;
};

TEST_F(Comandos, NameAndArgumentsMustBeExact) {
  iniciar(servico.url() + '/');
  for (std::string nome : {"Verificar", "pausa", "pausar ", ""}) {
    EXPECT_THAT(motor->chamar(nome), Rejeitada("comando desconhecido: " + nome));
  }
  for (const auto& [argumentos, falta] :
       {std::pair{"null", "url"}, {R"({"url":1,"versao":"2"})", "url"}, {R"({"url":"u"})", "versao"}}) {
    EXPECT_THAT(motor->chamar("atualizar_exe", argumentos),
                Rejeitada("o comando atualizar_exe precisa de um texto no argumento "s + falta));
  }
  EXPECT_FALSE(estado->pausa);
  EXPECT_THAT(motor->chamar("pausar", R"({"estado":1})"), Cumprida("null"));
  EXPECT_TRUE(estado->pausa);
}

TEST_F(Comandos, SlowCommandDoesNotHoldTheEventLoop) {
  servico.servir("/completo/completo.json", {{.status = 503, .retem_cabeca = true}});
  iniciar(servico.url() + '/');
  motor->janela.ao_receber(MotorFalso::PAGINA_PROPRIA, R"({"id":"lenta","comando":"verificar"})");
  EXPECT_THAT(motor->chamar("novo_exe"), Cumprida("null"));
  EXPECT_THAT(motor->chamar("baixar"), Cumprida("null"));
  EXPECT_THAT(motor->esperar_script("evento("), EndsWith(R"(("erro","Verifique o jogo antes de baixar.");)"));
  servico.liberar();
  EXPECT_THAT(
      motor->esperar_script("lenta"),
      Rejeitada("Não foi possível falar com o servidor (o servidor respondeu 503 Service Unavailable)."));
}

TEST_F(Comandos, PlayNavigatesOnlyToAnAbsoluteAddress) {
  iniciar("https://Jogo.example/a b/");
  EXPECT_THAT(motor->chamar("jogar"), Cumprida("null"));
  EXPECT_THAT(motor->navegacoes, ElementsAre("https://jogo.example/a%20b/api.html?app=ONLINE"));
  iniciar("/");
  EXPECT_THAT(motor->chamar("jogar"), Rejeitada("relative URL without a base"));
  EXPECT_THAT(motor->navegacoes, IsEmpty());
}

}  // namespace
}  // namespace lunaveil
