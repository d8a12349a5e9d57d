#include "plataforma/icone.h"

namespace lunaveil {

// An ELF file has no icon resource.
std::optional<Imagem> icone_padrao() { return std::nullopt; }

}  // namespace lunaveil
