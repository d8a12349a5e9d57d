#pragma once

#include <chrono>

#include "atualizador/estado.h"
#include "atualizador/progresso.h"

namespace lunaveil {

struct TemposDoDownload {
  std::chrono::milliseconds conexao{20'000};
  std::chrono::milliseconds leitura{60'000};
  std::chrono::milliseconds tique{250};
  std::chrono::milliseconds intervalo_do_progresso{300};
};

// One download run, which brings the game up to the manifest of the last online check and blocks until it
// ends. It emits "progresso" while it works and, last of all, one of "pronto", "pausado" and "erro".
// While another run is under way it does nothing.
void baixar(Estado& estado, const Emissor& emitir, const TemposDoDownload& tempos = {});

}  // namespace lunaveil
