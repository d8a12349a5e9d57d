/*
 * Checks on Windows how an install copes with files that another program holds open. `prender`
 * opens a file in the game folder, and the handle's lifetime is the length of the hold: one test
 * lets go in the middle of a run, the other holds on to the end.
 */
#include <future>

#include "apoio/jogo_de_teste.h"
#include "base/dono.h"
#include "plataforma/win32.h"

namespace lunaveil {
namespace {

class ArquivoPreso : public JogoDeTeste {
 protected:
  // As a virus scanner opens it: meanwhile it can't be renamed, replaced or removed.
  Dono<HANDLE, CloseHandle> prender(std::string_view nome) {
    // Leaving out `FILE_SHARE_DELETE` is what blocks a rename or a removal.
    HANDLE aberto = CreateFileW(caminho_longo(pasta / nome).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(aberto, INVALID_HANDLE_VALUE) << nome;
    return Dono<HANDLE, CloseHandle>(aberto);
  }
};

TEST_F(ArquivoPreso, MomentsHoldFailsNothing) {
  publicar("1", {hospedar("a", "1")});
  ASSERT_EQ(instalar(), PRONTO);
  for (const std::string nome : {"lv-completo.json", "arquivos/a"}) {
    // The name serves as version and content too, so each round has something new to install.
    publicar(nome, {hospedar("a", nome)});
    auto preso = prender(nome);
    auto corrida = std::async(std::launch::async, [&] { return instalar(); });
    corrida.wait_for(500ms);
    preso.reset();
    EXPECT_EQ(corrida.get(), PRONTO) << nome;
    EXPECT_EQ(pasta.ler("arquivos/a"), nome);
    EXPECT_EQ(carregar_instalado(pasta.caminho()).versao, nome);
  }
}

TEST_F(ArquivoPreso, LastingHoldIsReportedWithoutAWaitForEachFile) {
  std::vector<Arquivo> arquivos;
  for (int i = 0; i < 40; ++i) arquivos.push_back(hospedar(std::to_string(i), "1"));
  publicar("1", arquivos);
  pasta.gravar("lv-completo.json", "");
  const auto preso = prender("lv-completo.json");
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_THAT(instalar(), AllOf(StartsWith("erro"), HasSubstr("(os error ")));
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 30s);
  // Each file is 1 byte, so 40 bytes done means that all 40 files are in place although the record
  // couldn't be written.
  EXPECT_EQ(verificar(estado)->ja_feito, arquivos.size());
}

}  // namespace
}  // namespace lunaveil
