#pragma once

#include <string_view>

#include "base/resultado.h"

namespace lunaveil {

constexpr bool status_de_sucesso(int status) { return status >= 200 && status <= 299; }

// The standard reason phrase, or "<unknown status code>".
std::string_view frase_do_status(int status);

// "o servidor respondeu 404 Not Found"
Erro erro_de_status(int status);

}  // namespace lunaveil
