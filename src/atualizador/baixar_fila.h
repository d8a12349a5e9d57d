#pragma once

#include <chrono>

#include "atualizador/estado.h"
#include "atualizador/estado_download.h"

namespace lunaveil {

// One worker of a download run. It installs files until none is left, a pause is asked or a file has failed
// for good. The waits between attempts are counted in steps of `tique`, four to the nominal second.
void baixar_fila(const Estado& estado, EstadoDownload& download, std::chrono::milliseconds tique);

}  // namespace lunaveil
