#pragma once

#include <optional>
#include <string>

#include "plataforma/arquivos.h"
#include "plataforma/sha256.h"

namespace lunaveil {

// Adds the whole file to `resumo`, and gives its length.
Resultado<uint64_t> reler(const ArquivoAberto& arquivo, Sha256& resumo);

// The file's SHA-256. Nothing when it can't be read.
std::optional<std::string> resumo_do_arquivo(const Caminho& caminho);

}  // namespace lunaveil
