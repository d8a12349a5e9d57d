#include <windows.h>

#include "apoio/apoio.h"
#include "plataforma/icone.h"

namespace lunaveil {
namespace {

TEST(Icone, IsTheBlueMascotWithClearCornersAtTheSystemsSize) {
  const auto icone = icone_padrao();
  ASSERT_TRUE(icone);
  EXPECT_EQ(icone->largura, GetSystemMetrics(SM_CXICON));
  ASSERT_EQ(std::ssize(icone->pixels), icone->largura * icone->altura);
  EXPECT_LT(icone->pixels.front()[3], 64);
  const auto [vermelho, verde, azul, alfa] =
      icone->pixels[icone->largura * (icone->altura / 2) + icone->largura / 2];
  EXPECT_GT(azul, vermelho + 40);
  EXPECT_EQ(alfa, 255);
}

}  // namespace
}  // namespace lunaveil
