#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"

namespace lunaveil {

// Inflates one zlib stream, to whatever length it yields: `tamanho_previsto` is a hint and may be a lie.
// Fails for a result that can't be held in memory.
Resultado<Bytes> inflar(std::string_view fluxo, uint32_t tamanho_previsto);

}  // namespace lunaveil
