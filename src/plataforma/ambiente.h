#pragma once

#include <optional>
#include <string>

#include "plataforma/arquivos.h"

namespace lunaveil {

// Nothing when the variable is unset or its value is not valid Unicode. The empty value counts as set.
std::optional<std::string> ler_variavel(const char* nome);

Caminho pasta_temporaria();

// The full path of the running program.
Resultado<Caminho> caminho_do_programa();

}  // namespace lunaveil
