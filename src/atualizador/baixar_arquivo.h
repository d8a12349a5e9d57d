#pragma once

#include "atualizador/estado.h"
#include "atualizador/estado_download.h"

namespace lunaveil {

// One attempt at one file: resumes its partial download, verifies it and moves it into place.
// Fails with `PAUSADO` for a pause. A failure leaves the partial download, unless it proved wrong.
// The attempt has the partial file to itself throughout, and fails while another launcher has it.
Resultado<> baixar_arquivo(const Arquivo& arquivo, const Estado& estado, EstadoDownload& download);

}  // namespace lunaveil
