#include <windows.h>

#include <algorithm>

#include "base/dono.h"
#include "plataforma/icone.h"

namespace lunaveil {
namespace {

constexpr WORD GRUPO_DO_ICONE = 32512;
constexpr int LADO_NA_FALTA = 32;
constexpr size_t ALFA = 3;

int lado_do_icone(int metrica) {
  const int lado = GetSystemMetrics(metrica);
  return lado > 0 ? lado : LADO_NA_FALTA;
}

// In the system's order of channels: blue, green, red, alpha.
std::optional<std::vector<Imagem::Pixel>> ler_pixels(HBITMAP mapa, int largura, int altura) {
  BITMAPINFO formato{};
  formato.bmiHeader.biSize = sizeof formato.bmiHeader;
  formato.bmiHeader.biWidth = largura;
  formato.bmiHeader.biHeight = -altura;
  formato.bmiHeader.biPlanes = 1;
  formato.bmiHeader.biBitCount = 32;
  std::vector<Imagem::Pixel> pixels(static_cast<size_t>(largura) * altura);
  const Dono<HDC, DeleteDC> contexto(CreateCompatibleDC(nullptr));
  if (GetDIBits(contexto.get(), mapa, 0, altura, pixels.data(), &formato, DIB_RGB_COLORS) != altura) {
    return std::nullopt;
  }
  return pixels;
}

}  // namespace

std::optional<Imagem> icone_padrao() {
  const int largura = lado_do_icone(SM_CXICON), altura = lado_do_icone(SM_CYICON);
  const Dono<HICON, DestroyIcon> icone(
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(GRUPO_DO_ICONE), IMAGE_ICON,
                                    largura, altura, LR_DEFAULTCOLOR)));
  ICONINFO partes{};
  if (!icone || !GetIconInfo(icone.get(), &partes)) return std::nullopt;
  const Dono<HBITMAP, DeleteObject> cores(partes.hbmColor), mascara(partes.hbmMask);
  if (!cores) return std::nullopt;

  auto pixels = ler_pixels(cores.get(), largura, altura);
  if (!pixels) return std::nullopt;
  if (std::ranges::all_of(*pixels, [](const Imagem::Pixel& pixel) { return pixel[ALFA] == 0; })) {
    const auto recorte = ler_pixels(mascara.get(), largura, altura);
    if (!recorte) return std::nullopt;
    for (size_t i = 0; i < pixels->size(); ++i) (*pixels)[i][ALFA] = (*recorte)[i][0] == 0 ? 255 : 0;
  }
  for (Imagem::Pixel& pixel : *pixels) std::swap(pixel[0], pixel[2]);
  return Imagem{largura, altura, std::move(*pixels)};
}

}  // namespace lunaveil
