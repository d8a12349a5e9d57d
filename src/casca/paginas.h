#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace lunaveil {

// The page files that the build compiled into the program.
struct TabelaDePaginas {
  struct Entrada {
    std::string_view chave;  // "/index.html"
    std::string_view brotli;
  };

  std::span<const Entrada> entradas;
  // The page script's hash, in the form that a content-security policy would name it.
  std::string_view hash_do_script;
};

struct ArquivoServido {
  Bytes corpo;
  std::string_view tipo;
};

// A fresh decompressed copy. Nothing for a key that is not exactly in the table, or data that don't
// decompress.
std::optional<ArquivoServido> buscar_pagina(const TabelaDePaginas& tabela, std::string_view chave);

}  // namespace lunaveil
