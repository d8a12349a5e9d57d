#include "atualizador/instalado.h"

#include <thread>

#include "apoio/apoio.h"

namespace lunaveil {
namespace {

TEST(Instalado, MalformedStateFileIsTheEmptyRecord) {
  const PastaTemporaria pasta;
  const std::string bom = R"({"versao":"1","arquivos":{"a":"h"}})";
  for (const std::string& ruim :
       {""s, "[]"s, "null"s, R"({"versao":"1"})"s, "\xEF\xBB\xBF" + bom, bom + "x", bom.substr(0, 30)}) {
    pasta.gravar("lv-completo.json", ruim);
    EXPECT_EQ(carregar_instalado(pasta.caminho()), Instalado{}) << ruim;
  }
}

TEST(Instalado, FailedSaveLeavesThePreviousFile) {
  const PastaTemporaria pasta;
  EXPECT_THAT(desfecho(salvar_instalado(pasta / "nada", {})), ErroDoSistema());
  EXPECT_EQ(desfecho(salvar_instalado(pasta.caminho(), {"1", {}, {}})), "ok");
  EXPECT_THAT(pasta.arvore(""), ElementsAre(Key("lv-completo.json")));
  pasta.gravar("lv-completo.json.tmp/no caminho", "");
  EXPECT_THAT(desfecho(salvar_instalado(pasta.caminho(), {"2", {}, {}})), ErroDoSistema());
  EXPECT_EQ(carregar_instalado(pasta.caminho()).versao, "1");
}

TEST(Instalado, SavesAndLoadsThatMeetSeeWholeFiles) {
  const PastaTemporaria pasta;
  std::vector<std::jthread> juntos;
  for (size_t tamanho : {10, 1000, 20'000}) {
    juntos.emplace_back([&, tamanho] {
      for (int vez = 0; vez < 50; ++vez) {
        EXPECT_EQ(desfecho(salvar_instalado(pasta.caminho(), {std::string(tamanho, 'v'), {}, {}})), "ok");
        EXPECT_NE(carregar_instalado(pasta.caminho()).versao, "");
      }
    });
  }
}

TEST(Instalado, FileIsCompleteOnlyWithItsRecordedHashAndSize) {
  const PastaTemporaria pasta;
  for (std::string nome : {"bom", "outro hash", "outro tamanho", "sem registro"})
    pasta.gravar("arquivos/" + nome, "123");
  const Instalado instalado{
      "", {{"bom", "h"}, {"outro hash", "H"}, {"outro tamanho", "h"}, {"sumido", "h"}}, {}};
  const auto arquivo = [](const char* nome, uint64_t t = 3) { return Arquivo{nome, nome, t, "h"}; };
  const std::vector faltam{arquivo("outro hash"), arquivo("outro tamanho", 4), arquivo("sem registro"),
                           arquivo("sumido")};
  std::vector todos = faltam;
  todos.insert(todos.begin() + 1, arquivo("bom"));
  EXPECT_EQ(arquivos_faltando(pasta.caminho(), todos, instalado), faltam);
}

}  // namespace
}  // namespace lunaveil
