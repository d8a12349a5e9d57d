#pragma once

#include <string>

#include "plataforma/arquivos.h"

// Programs are started and left to themselves: nothing waits for them.
namespace lunaveil {

// Shows a folder in the system's file manager. A failure is ignored.
void mostrar_pasta(const Caminho& pasta);

// Starts Windows' command interpreter without a window. `argumento` is passed raw, with no quoting added.
Resultado<> iniciar_cmd_oculto(const std::string& argumento);

}  // namespace lunaveil
