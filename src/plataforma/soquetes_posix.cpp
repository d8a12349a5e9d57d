#include <poll.h>

#include "plataforma/soquetes.h"

namespace lunaveil {

bool esperar_leitura(intptr_t soquete, std::chrono::milliseconds prazo) {
  pollfd espera{static_cast<int>(soquete), POLLIN, 0};
  return poll(&espera, 1, static_cast<int>(prazo.count())) > 0;
}

}  // namespace lunaveil
