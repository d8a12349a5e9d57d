/*
 * Builds the JavaScript that the program runs in a page and reads the JSON calls that the page
 * sends back: the opening script installs the bridge, a call's `id` comes in through
 * `ler_chamada`, and the same `id` goes out in `script_de_resposta`.
 */
#include "casca/ponte.h"

namespace lunaveil {
namespace {

constexpr char SCRIPT_DA_PONTE[] =
#include "ponte.js.inc"
    ;

}  // namespace

std::optional<Chamada> ler_chamada(std::string_view mensagem) {
  Chamada chamada;
  LeitorJson leitor(mensagem);
  leitor.membros([&](const std::string& nome) {
    if (nome == "id") {
      chamada.id = leitor.texto();
    } else if (nome == "comando") {
      chamada.comando = leitor.texto();
    } else if (nome == "argumentos" && leitor.tipo() == LeitorJson::Tipo::objeto) {
      chamada.argumentos = ler_membros_de_texto(leitor);
    } else {
      // Each value has to be consumed for the reader to reach the next member. An `argumentos`
      // that is no object lands here too, and the call goes on without arguments.
      leitor.pular();
    }
  });
  if (chamada.id.empty()) return std::nullopt;
  // A page is waiting on this id. Without a name the call runs nothing and is still answered.
  if (!leitor.terminar()) chamada.comando.clear();
  return chamada;
}

std::string script_de_abertura(std::string_view funcao_de_envio, std::string_view script_inicial) {
  return std::string("if (window === window.top) {\n(") + SCRIPT_DA_PONTE + ")(" +
         std::string(funcao_de_envio) + ");\n" + std::string(script_inicial) + "\n}";
}

std::string script_de_resposta(std::string_view id, const Resultado<Json>& resposta) {
  // A result is JSON already, while an error's text still has to be quoted: id 7 failing with
  // "cheio" gives `resposta("7",false,"cheio")`.
  const Json desfecho = resposta ? "true," + *resposta : "false," + texto_json(resposta.erro().texto);
  return "window.__lunaveilPonte?.resposta(" + texto_json(id) + ',' + desfecho + ");";
}

std::string script_de_evento(std::string_view evento, const Json& carga) {
  return "window.__lunaveilPonte?.evento(" + texto_json(evento) + ',' + carga + ");";
}

std::string apenas_na_origem(std::string_view origem, const std::string& script) {
  // No page can redefine `location` or its members.
  return "if (location.origin === " + texto_json(origem) + ") " + script;
}

}  // namespace lunaveil
