#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "grf/indice.h"

namespace lunaveil {

// Starts serving the game's data on the loopback interface, until the process ends, and gives the port.
// What the published index lacks is fetched from `url_grf`, with `prazo_remoto` for the answer's head and
// again for its body. A failure to start stops the program.
uint16_t iniciar_servidor(std::string url_grf, std::shared_ptr<const IndicePublicado> indice,
                          std::chrono::milliseconds prazo_remoto = std::chrono::seconds(60));

}  // namespace lunaveil
