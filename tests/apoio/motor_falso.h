/*
 * Stands in for the window engine in tests of the application. Calls go in through
 * `janela.ao_receber`, as messages from a page; scripts and navigations are only recorded, and
 * posted tasks wait until `rodar` runs them on the thread that calls it.
 */
#pragma once

#include "apoio/apoio.h"
#include "base/protegido.h"
#include "casca/aplicacao.h"

namespace lunaveil {

// An engine without a window, whose event loop the test turns by hand.
class MotorFalso : public Motor {
 public:
  static constexpr char PAGINA_PROPRIA[] = "https://app.teste/index.html";

  std::string origem_propria() const override { return "https://app.teste"; }
  std::string funcao_de_envio() const override { return "enviar"; }

  Resultado<> abrir_janela(JanelaDoMotor aberta) override {
    janela = std::move(aberta);
    return {};
  }

  void executar_script(const std::string& script) override { scripts.push_back(script); }

  Resultado<> navegar(const std::string& url) override {
    navegacoes.push_back(url);
    return {};
  }

  bool postar(std::function<void()> tarefa) override {
    tarefas_.com([&](auto& fila) { fila.push_back(std::move(tarefa)); });
    return true;
  }

  // Runs what has been posted so far.
  int rodar() override {
    // Takes the whole queue out before running it, so a task that posts another doesn't change the
    // list being walked; the new one waits for the next call.
    for (const auto& tarefa : tarefas_.com([](auto& fila) { return std::exchange(fila, {}); })) tarefa();
    return 0;
  }

  void sair(int) override { ADD_FAILURE() << "asked to exit"; }

  // Calls a command as a page would, and gives the script that answers it.
  std::string chamar(std::string_view comando, const Json& argumentos = "{}",
                     std::string_view remetente = PAGINA_PROPRIA) {
    // A fresh id for each call, sent as a JSON string: the closing quote keeps the answer to call
    // 1 from matching that to call 10.
    const Json id = texto_json(std::to_string(++chamadas_));
    janela.ao_receber(remetente, R"({"id":)" + id + R"(,"comando":)" + texto_json(comando) +
                                     R"(,"argumentos":)" + argumentos + "}");
    return esperar_script("resposta(" + id);
  }

  std::string esperar_script(const std::string& trecho) {
    const auto achar = [&] { return std::ranges::find_if(scripts, Matches(HasSubstr(trecho))); };
    // Turns the loop on each poll, since an answer may come from a posted task. The earliest match
    // is given; after a time-out the text says what was missing, for the caller's own check to
    // show.
    return esperar([&] { return rodar(), achar() != scripts.end(); }) ? *achar() : "no script with " + trecho;
  }

  JanelaDoMotor janela;
  std::vector<std::string> scripts, navegacoes;

 private:
  Protegido<std::vector<std::function<void()>>> tarefas_;
  int chamadas_ = 0;
};

inline auto Cumprida(const Json& valor) { return EndsWith(",true," + valor + ");"); }
inline auto Rejeitada(const std::string& texto) { return EndsWith(",false," + texto_json(texto) + ");"); }

}  // namespace lunaveil
