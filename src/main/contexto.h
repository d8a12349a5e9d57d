#pragma once

#include "casca/contexto.h"

namespace lunaveil {

// The files of `ui/`, compressed into the program by the build.
extern const TabelaDePaginas ARQUIVOS_PAGINA;

ContextoAplicacao contexto_aplicacao(const TabelaDePaginas& paginas);

// Builds the launcher's context on a thread with a large stack. Stops the program if that can't start.
ContextoAplicacao criar_contexto();

}  // namespace lunaveil
