#pragma once

#include <cstdint>
#include <string>

#include "casca/aplicacao.h"

namespace lunaveil {

inline constexpr char ROTULO_DA_JANELA[] = "main";

// Tells every page of the window where the local server listens.
std::string formar_script_inicial(uint16_t porta);

// Lets the remote game page read from the loopback interface and play sound. Reads LV_DEPURAR.
std::string formar_argumentos_navegador();

// Opens the launcher's one window on its own page.
Resultado<> criar_janela(const std::string& script_inicial, const std::string& argumentos_navegador,
                         Aplicacao& aplicacao);

}  // namespace lunaveil
