#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

namespace lunaveil {

// Every byte that `fica` refuses becomes '%' and two upper-case hexadecimal digits.
std::string codificar_percentual(std::string_view bytes, bool (*fica)(char));

// A '%' without two hexadecimal digits stays as it is; what is then not UTF-8 becomes U+FFFD.
std::string decodificar_percentual(std::string_view texto);

// The standard alphabet, with padding.
void anexar_base64(std::string& saida, std::string_view bytes);

// Two lower-case digits for each byte.
std::string bytes_em_hexadecimal(std::string_view bytes);

}  // namespace lunaveil
