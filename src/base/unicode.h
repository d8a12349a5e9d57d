#pragma once

#include <string>
#include <string_view>

namespace lunaveil {

bool utf8_valido(std::string_view bytes);

// The code points of `bytes` read as UTF-8, with U+FFFD for each invalid sequence.
std::u32string pontos_de_codigo(std::string_view bytes);

// `bytes` as valid UTF-8, with U+FFFD for each invalid sequence.
std::string reparar_utf8(std::string_view bytes);

void anexar_utf8(std::string& texto, char32_t ponto);

// Unicode's full default lower-casing, the final sigma included.
std::string minusculas(std::string_view texto);

// Without the characters of the property White_Space at both ends.
std::string aparar(std::string_view texto);

}  // namespace lunaveil
