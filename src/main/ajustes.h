#pragma once

#include <string>

#include "plataforma/arquivos.h"

namespace lunaveil {

// Where things are. No value is validated: a bad one makes the command that uses it fail.
struct Ajustes {
  std::string base;     // LV_BASE: the service's address, ending in '/'
  std::string url_grf;  // LV_GRF: the remote archive address
  Caminho pasta;        // LV_PASTA: the game folder
};

// From the environment, with defaults for what is not set there.
Ajustes ler_ajustes();

}  // namespace lunaveil
