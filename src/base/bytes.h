#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "base/resultado.h"

namespace lunaveil {

// Bytes in no particular encoding. A plain `std::string` is UTF-8 text.
using Bytes = std::string;

// Runs `trabalho`, which gives a `Resultado` and whose need of memory is decided by outside data.
// Running out of memory is then its failure instead of the end of the program.
template <class Trabalho>
auto se_couber(Trabalho trabalho) -> decltype(trabalho()) {
  try {
    return trabalho();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return Erro{"out of memory"};
}

constexpr uint64_t somar_saturando(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

}  // namespace lunaveil
