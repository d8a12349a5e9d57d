/*
 * Sets or unsets a test's variable, passing its bytes on unchanged.
 */
#include <cstdlib>

#include "apoio/apoio.h"

namespace lunaveil {

void Variavel::definir(const std::optional<std::string>& valor) const {
  valor ? setenv(nome_, valor->c_str(), 1) : unsetenv(nome_);
}

}  // namespace lunaveil
