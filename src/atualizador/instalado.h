#pragma once

#include <vector>

#include "atualizador/registros.h"
#include "plataforma/arquivos.h"

// The state file of a game folder. Loads and saves may come from any thread.
namespace lunaveil {

// A missing or malformed file is the empty record. A stored manifest with unsafe names is left out.
Instalado carregar_instalado(const Caminho& pasta);

// The file is replaced in one step: after a failure the previous one is still whole.
Resultado<> salvar_instalado(const Caminho& pasta, const Instalado& instalado);
Resultado<> salvar_instalado(const Caminho& pasta, const InstaladoEmCurso& instalado, Paciencia& paciencia);

// Whether the record holds the file as verified and it is on disk with its size. The file is not read.
bool arquivo_completo(const Caminho& pasta, const Arquivo& arquivo, const Instalado& instalado);

// Those that are not complete, in their order. The record doesn't say where a file was verified, so one is
// read after all when the stored manifest has its name at another place, or another file at its place.
std::vector<Arquivo> arquivos_faltando(const Caminho& pasta, const std::vector<Arquivo>& arquivos,
                                       const Instalado& instalado);

}  // namespace lunaveil
