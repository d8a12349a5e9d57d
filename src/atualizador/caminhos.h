#pragma once

#include <string>
#include <string_view>

#include "atualizador/registros.h"
#include "plataforma/arquivos.h"

// Where a manifest's names lead inside the game folder.
namespace lunaveil {

// Fails, naming the entry, when a name could lead out of "arquivos" or ".baixando" or is no file name to
// Windows. The functions below are for manifests that passed.
Resultado<> conferir_nomes(const Lista& lista);

// `nome` inside "arquivos". Both '/' and '\' separate folders, on every system.
Caminho caminho_instalado(const Caminho& pasta, std::string_view nome);

Caminho caminho_local(const Caminho& pasta, const Arquivo& arquivo);

// Equal for two files that Windows would install at the same place.
std::string chave_de_caminho(const Arquivo& arquivo);

// Depends on `p` and `h` both, so a new version of a file never resumes from the bytes of the old one.
std::string nome_parcial(const Arquivo& arquivo);

Caminho pasta_dos_parciais(const Caminho& pasta);
Caminho caminho_parcial(const Caminho& pasta, const Arquivo& arquivo);

}  // namespace lunaveil
