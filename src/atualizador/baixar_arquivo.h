#pragma once

#include "atualizador/estado.h"
#include "atualizador/estado_download.h"

namespace lunaveil {

// One attempt at one file: resumes its partial download, verifies it and moves it into place.
// Fails with `PAUSADO` for a pause. Only bytes that prove wrong are ever thrown away.
Resultado<> baixar_arquivo(const Arquivo& arquivo, const Estado& estado, EstadoDownload& download);

}  // namespace lunaveil
