#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "casca/paginas.h"
#include "plataforma/icone.h"

namespace lunaveil {

// In logical pixels.
struct Tamanho {
  int largura, altura;
};

struct Moldura {
  std::string titulo;
  Tamanho tamanho;  // of the page area, when not maximized
  Tamanho tamanho_minimo;
  bool maximizada;
};

// A window as an engine needs it. The engine calls the two functions on the event loop's thread.
struct JanelaDoMotor {
  Moldura moldura;
  std::optional<Imagem> icone;
  std::string identificador;  // names the folder of the engine's own data
  std::string argumentos_navegador;
  std::string script;  // runs at the start of every document
  std::string url;

  // `remetente` is the sender's address or origin as the engine knows it, not as the page tells it.
  std::function<void(std::string_view remetente, std::string_view mensagem)> ao_receber;
  // For each request to the own origin.
  std::function<std::optional<ArquivoServido>(std::string_view url)> ao_pedir;
};

// A web engine with its window and event loop. It only moves things: `Aplicacao` makes every decision.
// All but `postar` belong to the thread that made the engine.
class Motor {
 public:
  virtual ~Motor() = default;

  // Where the page files are served.
  virtual std::string origem_propria() const = 0;

  // A JavaScript function of one text, which hands it to `ao_receber`.
  virtual std::string funcao_de_envio() const = 0;

  // Closing the window ends the loop with code 0.
  virtual Resultado<> abrir_janela(JanelaDoMotor janela) = 0;

  // Both concern the main frame of the open window.
  virtual void executar_script(const std::string& script) = 0;
  virtual Resultado<> navegar(const std::string& url) = 0;

  // From any thread: has the loop run `tarefa`, after those posted before. False when it can't be delivered.
  virtual bool postar(std::function<void()> tarefa) = 0;

  // Runs the event loop until it ends, and gives its exit code.
  virtual int rodar() = 0;
  virtual void sair(int codigo) = 0;
};

// The engine of this system. A failure stops the program, with `falha` before its cause.
std::unique_ptr<Motor> criar_motor(const char* falha);

}  // namespace lunaveil
