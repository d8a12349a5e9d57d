#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "atualizador/registros.h"
#include "base/protegido.h"
#include "grf/indice.h"

namespace lunaveil {

// The launcher's shared state: one for the life of the process, used from any thread.
struct Estado {
  Estado(Caminho pasta, std::string base, std::shared_ptr<IndicePublicado> indice)
      : pasta(std::move(pasta)), base(std::move(base)), indice(std::move(indice)) {}

  const Caminho pasta;                            // the game folder
  const std::string base;                         // the service's address, ending in '/'
  const std::shared_ptr<IndicePublicado> indice;  // the slot that the local server reads
  std::atomic<bool> pausa = false;                // cleared when a download run starts
  std::atomic<bool> em_andamento = false;         // a download run is under way
  Protegido<std::optional<Lista>> ultima_lista;   // the manifest of the last online check
};

}  // namespace lunaveil
