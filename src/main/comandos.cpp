#include "main/comandos.h"

#include <algorithm>

#include "atualizador/baixar.h"
#include "atualizador/verificar.h"
#include "main/atualizacao.h"
#include "plataforma/processos.h"
#include "rede/url.h"

namespace lunaveil {
namespace {

Resultado<Json> nulo_ou_erro(const Resultado<>& resultado = {}) {
  if (!resultado) return resultado.erro();
  return Json(JSON_NULO);
}

Resultado<Json> comando_verificar(const Invocacao&, Estado& estado) {
  const auto plano = verificar(estado);
  if (!plano) return plano.erro();
  return em_json(*plano);
}

Resultado<Json> comando_baixar(const Invocacao& invocacao, Estado& estado) {
  baixar(estado, std::bind_front(&Aplicacao::emitir, &invocacao.aplicacao()));
  return nulo_ou_erro();
}

Resultado<Json> comando_pausar(const Invocacao&, Estado& estado) {
  estado.pausa = true;
  return nulo_ou_erro();
}

Resultado<Json> comando_jogar(const Invocacao& invocacao, Estado& estado) {
  const auto url = Url::analisar(estado.base + "api.html?app=ONLINE");
  if (!url) return url.erro();
  return nulo_ou_erro(invocacao.aplicacao().navegar(url->texto));
}

Resultado<Json> comando_abrir_pasta(const Invocacao&, Estado& estado) {
  mostrar_pasta(estado.pasta);
  return nulo_ou_erro();
}

Resultado<Json> comando_novo_exe(const Invocacao&, Estado& estado) {
  const auto nova = novo_exe(estado);
  if (!nova) return nova.erro();
  return *nova ? em_json(**nova) : JSON_NULO;
}

Resultado<Json> comando_atualizar_exe(const Invocacao& invocacao, Estado& estado) {
  const auto url = invocacao.texto("url"), versao = invocacao.texto("versao");
  if (!url) return url.erro();
  if (!versao) return versao.erro();
  const auto iniciada = atualizar_exe(estado, *url, *versao);
  if (iniciada) invocacao.aplicacao().sair(0);
  return nulo_ou_erro(iniciada);
}

enum class Modo {
  rapido,    // runs on the event loop, which it must not block
  tarefa,    // runs as a task, and answers when it ends
  ao_fundo,  // is answered null first and then runs as a task, which reports through events
};

struct Comando {
  std::string_view nome;
  Modo modo;
  Resultado<Json> (*corpo)(const Invocacao&, Estado&);
};

constexpr Comando COMANDOS[] = {
    {"verificar", Modo::tarefa, comando_verificar},
    {"baixar", Modo::ao_fundo, comando_baixar},
    {"pausar", Modo::rapido, comando_pausar},
    {"jogar", Modo::rapido, comando_jogar},
    {"abrir_pasta", Modo::rapido, comando_abrir_pasta},
    {"novo_exe", Modo::tarefa, comando_novo_exe},
    {"atualizar_exe", Modo::tarefa, comando_atualizar_exe},
};

}  // namespace

bool despachar_comando(const Invocacao& invocacao) {
  const Comando* comando = std::ranges::find(COMANDOS, invocacao.comando(), &Comando::nome);
  if (comando == std::end(COMANDOS)) return false;
  // A task's copy of the invocation keeps the application, and with it the state, alive.
  const auto executar = [comando, invocacao] {
    return comando->corpo(invocacao, invocacao.aplicacao().estado<Estado>());
  };
  switch (comando->modo) {
    case Modo::rapido: invocacao.responder(executar()); break;
    case Modo::tarefa: iniciar_tarefa([executar, invocacao] { invocacao.responder(executar()); }); break;
    case Modo::ao_fundo: invocacao.responder(nulo_ou_erro()); iniciar_tarefa(executar);
  }
  return true;
}

}  // namespace lunaveil
