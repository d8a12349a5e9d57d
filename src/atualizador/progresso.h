#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "atualizador/estado_download.h"

namespace lunaveil {

// Where a run's events go. Called from the run's threads, one call at a time.
using Emissor = std::function<void(std::string_view evento, const Json& carga)>;

struct Progresso {
  uint64_t feito;
  uint64_t total;
  std::string arquivo;
};

void emitir_progresso(const Emissor& emitir, const Progresso& progresso);

// Sends the run's progress at once and then after each `intervalo`. Ends promptly once `concluido` is
// signalled.
void relatar_progresso(std::stop_token concluido, const Emissor& emitir, EstadoDownload& download,
                       std::chrono::milliseconds intervalo);

}  // namespace lunaveil
