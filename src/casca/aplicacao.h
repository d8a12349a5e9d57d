#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "casca/contexto.h"
#include "casca/motor.h"
#include "casca/ponte.h"

namespace lunaveil {

struct DescricaoJanela {
  std::string rotulo;    // the name by which permissions are granted
  std::string conteudo;  // one of the page files
  Moldura moldura;
  std::string script_inicial;  // for every document of the main frame
  std::string argumentos_navegador;
};

class Aplicacao;

// One admitted call of a page, to be answered once, from any thread.
class Invocacao {
 public:
  Invocacao(std::shared_ptr<Aplicacao> aplicacao, Chamada chamada)
      : aplicacao_(std::move(aplicacao)), chamada_(std::move(chamada)) {}

  const std::string& comando() const { return chamada_.comando; }
  Aplicacao& aplicacao() const { return *aplicacao_; }

  // A required argument that is a text.
  Resultado<std::string> texto(const std::string& nome) const;

  // The answer is lost if the page that called has gone.
  void responder(const Resultado<Json>& resposta) const;

 private:
  std::shared_ptr<Aplicacao> aplicacao_;
  Chamada chamada_;
};

// The window shell: one window on an engine, the calls of its pages and the events for them.
class Aplicacao : public std::enable_shared_from_this<Aplicacao> {
 public:
  // What the program registers. Both functions run on the event loop's thread.
  struct Programa {
    std::any estado;                                    // a `std::shared_ptr` to the program's state
    std::function<bool(const Invocacao&)> ao_comando;   // false for a name that it doesn't know
    std::function<Resultado<>(Aplicacao&)> ao_iniciar;  // once, when the loop is ready; a failure is fatal
  };

  // To be held by a `std::shared_ptr`, which invocations share.
  Aplicacao(Programa programa, ContextoAplicacao contexto, std::unique_ptr<Motor> motor)
      : programa_(std::move(programa)), contexto_(std::move(contexto)), motor_(std::move(motor)) {}

  // Runs the event loop on the calling thread, and gives its exit code.
  int rodar();

  // On the event loop's thread.
  Resultado<> abrir_janela(const DescricaoJanela& janela);
  Resultado<> navegar(const std::string& url) { return motor_->navegar(url); }

  // From any thread. Events reach the program's own pages alone.
  void emitir(std::string_view evento, const Json& carga);
  void sair(int codigo);

  template <class T>
  T& estado() const {
    return *std::any_cast<const std::shared_ptr<T>&>(programa_.estado);
  }

 private:
  friend Invocacao;

  void receber(std::string_view remetente, std::string_view mensagem);
  std::optional<ArquivoServido> servir(std::string_view url) const;
  void enviar_a_pagina_propria(std::string script);

  const Programa programa_;
  const ContextoAplicacao contexto_;
  const std::unique_ptr<Motor> motor_;
  std::string rotulo_da_janela_;
};

// Runs `tarefa` away from the event loop. Nothing waits for it, not even the end of the process.
void iniciar_tarefa(std::function<void()> tarefa);

}  // namespace lunaveil
