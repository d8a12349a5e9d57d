#include "atualizador/montar_indice.h"

#include "apoio/grf_de_teste.h"
#include "apoio/jogo_de_teste.h"

namespace lunaveil {
namespace {

using MontarIndice = JogoDeTeste;

TEST_F(MontarIndice, SkipsEachUnusableArchiveWithOneLine) {
  pasta.gravar("arquivos/curto.grf", "0123456789");
  pasta.gravar("arquivos/sub/bom.grf", GrfDeTeste{{{"a", "b"}}}.arquivo());
  internal::CaptureStderr();
  montar_indice(estado, {"1", 0, {"curto.grf", "sub\\bom.grf", "nada.grf"}, {}});
  const Caminho ausente = pasta / "arquivos/nada.grf";
  EXPECT_EQ(internal::GetCapturedStderr(), "[Lunaveil] GRF cortado\n[Lunaveil] " + ausente + ": " +
                                               desfecho(ArquivoAberto::abrir(ausente)) + "\n");
  EXPECT_EQ(buscar_entrada(*estado.indice->indice_atual(), "a"), "b");
}

TEST_F(MontarIndice, MapsEveryFileButTheContainersAtTheRoot) {
  Lista lista;
  for (const char* nome : {"SPRITE.GRF", "Data.Ini", "data/x.grf", "x.grf.bak", "a/B.txt", "A/b.txt", "É"}) {
    lista.arquivos.push_back({nome, nome, 0, ""});
  }
  montar_indice(estado, lista);
  EXPECT_THAT(estado.indice->indice_atual()->soltos,
              UnorderedElementsAre(Key("data\\x.grf"), Key("x.grf.bak"), Key("\xC9"),
                                   Pair("a\\b.txt", pasta / "arquivos/A/b.txt")));
}

}  // namespace
}  // namespace lunaveil
