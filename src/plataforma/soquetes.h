#pragma once

#include <chrono>
#include <cstdint>

namespace lunaveil {

// Waits until a read of the system's socket would not block. False when `prazo` runs out, or the wait fails.
bool esperar_leitura(intptr_t soquete, std::chrono::milliseconds prazo);

}  // namespace lunaveil
