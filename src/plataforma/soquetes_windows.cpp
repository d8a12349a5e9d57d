#include <winsock2.h>

#include "plataforma/soquetes.h"

namespace lunaveil {

bool esperar_leitura(intptr_t soquete, std::chrono::milliseconds prazo) {
  WSAPOLLFD espera{static_cast<SOCKET>(soquete), POLLRDNORM, 0};
  return WSAPoll(&espera, 1, static_cast<int>(prazo.count())) > 0;
}

}  // namespace lunaveil
