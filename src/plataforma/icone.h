#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lunaveil {

struct Imagem {
  using Pixel = std::array<uint8_t, 4>;

  int largura, altura;
  std::vector<Pixel> pixels;  // red, green, blue and alpha; rows from top to bottom
};

// The icon in the program's file, at the system's icon size. Nothing when there is none that can be read.
std::optional<Imagem> icone_padrao();

}  // namespace lunaveil
