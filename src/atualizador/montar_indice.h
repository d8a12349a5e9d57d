#pragma once

#include "atualizador/estado.h"

namespace lunaveil {

// Indexes the installed game and publishes the index in `estado.indice`.
// An unusable archive is skipped, with one line on the standard error stream.
void montar_indice(Estado& estado, const Lista& lista);

}  // namespace lunaveil
