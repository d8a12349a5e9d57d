#include "grf/indice.h"

#include "apoio/apoio.h"
#include "apoio/grf_de_teste.h"
#include "grf/chave.h"

namespace lunaveil {
namespace {

TEST(Chave, TextBecomesOneBytePerCharacterOnlyIfAllFit) {
  EXPECT_EQ(texto_em_bytes("Data/Äÿ.spr"), "Data/\xC4\xFF.spr");
  EXPECT_EQ(texto_em_bytes("Ä€"), "Ä€");
}

TEST(Indice, SearchesKeyThenVariantEachLooseThenByArchive) {
  PastaTemporaria pasta;
  const GrfDeTeste primeiro{{{"ambos", "1"},
                             {"coberto", "1"},
                             {"sumido", "1"},
                             {"ruim", "xx"},
                             {"data\\tarde", "1"},
                             {"data\\com", "1"},
                             {"sem", "1"},
                             {"data\\system\\a", "1"},
                             {"data\\syste", "1"},
                             {"data\\data", "1"}}};
  const GrfDeTeste segundo{{{"ambos", "2"}, {"ruim", "2"}, {"tarde", "2"}}};
  IndiceGrf indice;
  indice.pacotes.push_back(std::move(*PacoteGrf::abrir(pasta.gravar("1.grf", primeiro.arquivo()))));
  indice.pacotes.push_back(std::move(*PacoteGrf::abrir(pasta.gravar("2.grf", segundo.arquivo()))));
  const Caminho solto = pasta.gravar("solto", "solto");
  indice.soltos = {{"coberto", solto}, {"sumido", pasta / "nada"}, {"data\\tarde", solto}};

  for (const auto& [nome, esperado] : {std::pair{"AMBOS", "1"},
                                       {"coberto", "solto"},
                                       {"sumido", "1"},
                                       {"ruim", "2"},
                                       {"tarde", "2"},
                                       {"data/tarde", "solto"},
                                       {"com", "1"},
                                       {"Data/sem", "1"},
                                       {"syste", "1"},
                                       {"data", "1"},
                                       {"System/a", "absent"},
                                       {"data/data/sem", "absent"}}) {
    EXPECT_EQ(buscar_entrada(indice, nome).value_or("absent"), esperado) << nome;
  }
}

}  // namespace
}  // namespace lunaveil
