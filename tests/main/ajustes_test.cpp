#include "main/ajustes.h"

#include "ajustes_de_compilacao.h"
#include "apoio/apoio.h"
#include "main/janela.h"

namespace lunaveil {
namespace {

using Valor = std::optional<std::string>;

TEST(Ajustes, AddressesFollowTheirVariables) {
  const std::string site = "https://"s + HOST_DO_SERVICO;
  const struct {
    Valor lv_base, lv_grf;
    std::string base, url_grf;
  } CASOS[] = {
      {{}, {}, site + "/jogar-agora/", site + "/grf/"},
      {Variavel::INVALIDA, Variavel::INVALIDA, site + "/jogar-agora/", site + "/grf/"},
      {"http://x/jogar-agora", {}, "http://x/jogar-agora/", "http://x/grf/"},
      {"x/jogar-agora//jogar-agora/jogar-agora/",
       {},
       "x/jogar-agora//jogar-agora/jogar-agora/",
       "x/grf//grf/jogar-agora/"},
      {"x/Jogar-Agora ", {}, "x/Jogar-Agora /", "x/Jogar-Agora /grf/"},
      {"", {}, "/", "/grf/"},
      {"x//", "", "x//", ""},
  };
  for (const auto& caso : CASOS) {
    const Variavel base("LV_BASE", caso.lv_base), grf("LV_GRF", caso.lv_grf);
    EXPECT_THAT(ler_ajustes(), FieldsAre(caso.base, caso.url_grf, _));
  }
}

TEST(Ajustes, GameFolderFollowsItsVariables) {
  const std::string jogo = "Lunaveil"s + SEPARADOR + "jogo", longa(400, 'p');
  for (const auto& [lv_pasta, dados_locais, esperada] :
       std::initializer_list<std::tuple<Valor, Valor, std::string>>{{longa, "x", longa},
                                                                    {"", "x", ""},
                                                                    {{}, "João", "João"s + SEPARADOR + jogo},
                                                                    {{}, "x/", "x/" + jogo},
                                                                    {{}, "", jogo},
                                                                    {{}, {}, "."s + SEPARADOR + jogo}}) {
    const Variavel pasta("LV_PASTA", lv_pasta), locais("LOCALAPPDATA", dados_locais);
    EXPECT_EQ(ler_ajustes().pasta, esperada);
  }
}

TEST(Ajustes, DebuggingPortIsOpenOnlyWhenAsked) {
  const Variavel sem("LV_DEPURAR", std::nullopt);
  const std::string fixos = formar_argumentos_navegador();
  EXPECT_EQ(fixos.size(), 245u);
  const Variavel com("LV_DEPURAR", "9222");
  EXPECT_EQ(formar_argumentos_navegador(), fixos + " --remote-debugging-port=9222");
}

}  // namespace
}  // namespace lunaveil
