#pragma once

#include "base/resultado.h"

namespace lunaveil {

constexpr bool status_de_sucesso(int status) { return status >= 200 && status <= 299; }

// "o servidor respondeu 404 Not Found"
Erro erro_de_status(int status);

}  // namespace lunaveil
