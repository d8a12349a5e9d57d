#pragma once

#include <string_view>

#include "base/bytes.h"

namespace lunaveil {

// Archives keep their names as raw bytes, which a client writes as the characters U+0000 to U+00FF.
// A text made only of those becomes one byte per character; any other text keeps its UTF-8 bytes.
Bytes texto_em_bytes(std::string_view texto);

// The form in which names are compared: '/' becomes '\' and ASCII capitals become lower case.
Bytes normalizar_chave(std::string_view nome);

}  // namespace lunaveil
