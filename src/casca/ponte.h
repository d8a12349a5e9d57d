#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/escrita_json.h"
#include "base/leitor_json.h"

// The program's side of `ponte.js`: the messages that come from a page and the scripts that go to it.
// Whatever a script carries stands in it as a JSON value, so no text can become code.
namespace lunaveil {

struct Chamada {
  std::string id;
  std::string comando;
  TextosJson argumentos;  // those that are texts: no command takes another kind
};

// Nothing for a message that is no call.
std::optional<Chamada> ler_chamada(std::string_view mensagem);

// Sets up `LunaveilCasca` and runs `script_inicial`, in the main frame alone.
std::string script_de_abertura(std::string_view funcao_de_envio, std::string_view script_inicial);

std::string script_de_resposta(std::string_view id, const Resultado<Json>& resposta);
std::string script_de_evento(std::string_view evento, const Json& carga);

// The window may show another page by the time that a script arrives, so the test has to travel with it.
std::string apenas_na_origem(std::string_view origem, const std::string& script);

}  // namespace lunaveil
