#include "plataforma/erro_do_sistema.h"

#include <cerrno>
#include <system_error>

namespace lunaveil {

Erro erro_do_sistema(int codigo) {
  return {std::system_category().message(codigo) + " (os error " + std::to_string(codigo) + ")"};
}

Erro ultimo_erro() { return erro_do_sistema(errno); }

}  // namespace lunaveil
