#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "atualizador/estado.h"

namespace lunaveil {

// What a download run would have to do.
struct Plano {
  std::string versao;
  uint64_t total = 0;     // the whole game, in bytes
  uint64_t bytes = 0;     // the missing files
  uint64_t ja_feito = 0;  // how much of them partial downloads hold
  uint64_t faltam = 0;    // how many files are missing
  bool instalado = false;
  bool pronto = false;
  bool offline = false;  // answered from the stored manifest, as the service gave none
  std::string pasta;
};

Json em_json(const Plano& plano);

// Compares the game folder with the service's manifest, which it keeps in `estado` for the next download run.
// Publishes the index when the game is complete. Blocks for as long as the request takes.
Resultado<Plano> verificar(Estado& estado, std::chrono::milliseconds prazo = std::chrono::seconds(20));

}  // namespace lunaveil
