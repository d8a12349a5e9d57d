#pragma once

#include <string_view>

#include "plataforma/arquivos.h"

namespace lunaveil {

// Whether the program carries an intact Authenticode signature whose chain ends in a root that the system
// trusts and whose signer is named `editor`. Never true for an empty `editor`, nor outside Windows.
bool assinatura_autentica(const Caminho& programa, std::string_view editor);

}  // namespace lunaveil
