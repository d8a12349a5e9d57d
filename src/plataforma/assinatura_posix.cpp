#include "plataforma/assinatura.h"

namespace lunaveil {

bool assinatura_autentica(const Caminho&, std::string_view) { return false; }

}  // namespace lunaveil
