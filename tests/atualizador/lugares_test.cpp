#include "apoio/jogo_de_teste.h"

namespace lunaveil {
namespace {

// Updates that give a place on disk to another file.
class Lugar : public JogoDeTeste {
 protected:
  struct Item {
    std::string p, u, conteudo;
  };
  struct Edicao {
    std::vector<Item> itens;
    bool interrompida = false;  // its run fails after these files
  };

  void publicar_edicao(const Edicao& edicao) {
    std::vector<Arquivo> arquivos;
    for (const auto& [p, u, conteudo] : edicao.itens) arquivos.push_back(hospedar(u, conteudo, p));
    if (edicao.interrompida) arquivos.push_back({"ausente", "ausente", 1, "h"});
    publicar(std::to_string(++versao_), arquivos);
  }

  // As the page does, it runs a download only if the check finds something missing.
  void atualizar(const Edicao& edicao) {
    publicar_edicao(edicao);
    if (!verificar(estado)->pronto) {
      EXPECT_THAT(rodar(), StartsWith(edicao.interrompida ? "erro \"ausente: " : PRONTO));
    }
    for (const auto& [p, u, conteudo] : edicao.itens) EXPECT_EQ(pasta.ler("arquivos/" + u), conteudo) << u;
    EXPECT_EQ(verificar(estado)->pronto, !edicao.interrompida);
  }

  void percorrer(const std::map<std::string, std::vector<Edicao>>& casos) {
    for (const auto& [nome, edicoes] : casos) {
      SCOPED_TRACE(nome);
      remover_pasta(pasta.caminho());
      for (const Edicao& edicao : edicoes) atualizar(edicao);
    }
  }

  static constexpr bool INTERROMPIDA = true;

 private:
  int versao_ = 0;
};

TEST_F(Lugar, NoEntryVouchesForAnotherFilesBytes) {
  const Edicao um{{{"A", "f", "one"}}}, par{{{"A", "f", "one"}, {"B", "g", "two"}}};
  const std::vector<Item> trocados{{"A", "g", "one"}, {"B", "f", "two"}};
  percorrer({
      {"letter case", {um, {{{"a", "f", "two"}}}, um}},
      {"new name, interrupted", {um, {{{"B", "f", "two"}}, INTERROMPIDA}, um}},
      {"never complete", {{um.itens, INTERROMPIDA}, {{{"B", "f", "two"}}, INTERROMPIDA}, um}},
      {"dropped without a run", {um, {}, {{{"B", "f", "two"}}, INTERROMPIDA}, um}},
      {"another size between", {um, {{{"a", "f", "three"}}}, {{{"B", "f", "two"}}, INTERROMPIDA}, um}},
      {"two names for one file",
       {{{um.itens[0], {"B", "f", "one"}}}, {{{"B", "f", "two"}}, INTERROMPIDA}, um}},
      {"swapped", {par, {trocados}, par}},
      {"swapped, interrupted", {par, {trocados, INTERROMPIDA}, par}},
      {"back to a place that it had left", {um, {{{"A", "g", "two"}}}, {{{"A", "f", "two"}}}}},
  });
}

TEST_F(Lugar, EntriesOfUntouchedPlacesStay) {
  const Edicao antes{{{"A", "f", "one"}, {"cópia", "g", "one"}, {"C", "h", "six"}}};
  atualizar(antes);
  atualizar({{{"B", "f", "two"}, {"C", "i", "six"}}, INTERROMPIDA});
  EXPECT_EQ(verificar(estado)->faltam, 1u) << "the file that failed";
  publicar_edicao(antes);
  EXPECT_EQ(verificar(estado)->faltam, 1u) << "the file that was replaced";
}

// What a kill right after the move would leave, too.
TEST_F(Lugar, FileIsNotReplacedWhileTheStateFileVouchesForIt) {
  atualizar({{{"A", "f", "one"}}});
  pasta.gravar("lv-completo.json.tmp/no caminho", "");
  publicar_edicao({{{"A", "f", "two"}}});
  EXPECT_THAT(instalar(), StartsWith("erro"));
  EXPECT_EQ(pasta.ler("arquivos/f"), "one");

  remover_pasta(pasta / "lv-completo.json.tmp");
  atualizar({{{"A", "f", "two"}}});
  EXPECT_THAT(servico.ranges("/completo/arquivos/f"), SizeIs(2));
}

TEST_F(Lugar, FileAndFolderTakeEachOthersPlace) {
  const Edicao arquivo{{{"som", "som", "1"}}};
  const Edicao arvore{{{"a", "som/x/a.wav", "2"}, {"b", "som/x/b.wav", "3"}, {"c", "som/c.wav", "4"}}};
  percorrer({
      {"there and back", {arquivo, arvore, arquivo}},
      {"under one name", {arquivo, {{{"som", "som/x/a.wav", "2"}}}, arquivo}},
      {"emptied by an earlier update", {arvore, {{{"outro", "outro", "5"}}}, arquivo}},
  });
}

TEST_F(Lugar, OnlyDroppedFilesThatAreInTheWayAreCleared) {
  atualizar({{{"a", "som/x/a.wav", "1"}, {"b", "sombra", "2"}, {"c", "mapa", "3"}}});
  pasta.gravar("arquivos/som/x/do jogador", "4");
  publicar_edicao({{{"som", "som", "5"}, {"c", "mapa", "3"}, {"d", "mapa/d", "6"}}});
  EXPECT_THAT(instalar(), StartsWith("erro"));
  EXPECT_EQ(pasta.arvore("arquivos"), (Arvore{{"som/x/do jogador", "4"}, {"sombra", "2"}, {"mapa", "3"}}));
}

}  // namespace
}  // namespace lunaveil
