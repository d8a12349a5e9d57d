#pragma once

#include <string>

#include "plataforma/arquivos.h"

// Programs are started and left to themselves: nothing waits for them.
namespace lunaveil {

// Shows a folder in the system's file manager. A failure is ignored.
void mostrar_pasta(const Caminho& pasta);

// The full path of one of Windows' own tools. A bare name is sought in the working folder first, and that is
// often the downloads folder.
Caminho ferramenta_do_sistema(std::string_view nome);

// Starts Windows' command interpreter without a window. `argumento` is passed raw, with no quoting added.
Resultado<> iniciar_cmd_oculto(const std::string& argumento);

}  // namespace lunaveil
