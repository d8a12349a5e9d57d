#include "apoio/jogo_de_teste.h"

namespace lunaveil {
namespace {

class Verificar : public JogoDeTeste {
 protected:
  // The plan's JSON up to its last member, the folder, which is checked here.
  std::string plano(std::chrono::milliseconds prazo = 20s) {
    const auto resposta = verificar(estado, prazo);
    if (!resposta) return resposta.erro().texto;
    const Json json = em_json(*resposta), fim = R"(,"pasta":)" + texto_json(pasta.caminho()) + "}";
    EXPECT_THAT(json, EndsWith(fim));
    return json.substr(1, json.size() - fim.size() - 1);
  }
};

TEST_F(Verificar, CountsWhatIsMissingAndWritesNothing) {
  const Arquivo a = hospedar("a", "0123456789"), b = hospedar("b", "01234");
  publicar("1", {a, b, hospedar("c", "012")});
  gravar_parcial(a, "0123");
  gravar_parcial(b, "longer than the file");
  EXPECT_EQ(plano(), R"("versao":"1","total":777,"bytes":18,"ja_feito":9,"faltam":3,)"
                     R"("instalado":false,"pronto":false,"offline":false)");
  EXPECT_EQ(pasta.arvore("").size(), 2u);
  EXPECT_FALSE(estado.indice->indice_atual());
  EXPECT_EQ(estado.ultima_lista.copiar()->arquivos.size(), 3u);
}

TEST_F(Verificar, SumOfSizesSaturates) {
  publicar("1", {{"a", "a", UINT64_MAX, "h"}, {"b", "b", 2, "h"}});
  EXPECT_EQ(verificar(estado)->bytes, UINT64_MAX);
}

TEST_F(Verificar, NewVersionWithTheSameFilesIsAdoptedWithoutADownload) {
  const Arquivo a = hospedar("a", "1"), b = hospedar("b", "2");
  publicar("1", {a, b});
  ASSERT_EQ(instalar(), PRONTO);
  estado.indice->esvaziar();
  publicar("2", {a});
  EXPECT_EQ(plano(), R"("versao":"2","total":777,"bytes":0,"ja_feito":0,"faltam":0,)"
                     R"("instalado":true,"pronto":true,"offline":false)");
  EXPECT_EQ(carregar_instalado(pasta.caminho()),
            (Instalado{"2", {{"a", a.h}, {"b", b.h}}, Lista{"2", 777, {}, {a}}}));
  EXPECT_EQ(buscar_entrada(*estado.indice->indice_atual(), "a"), "1");
}

TEST_F(Verificar, UnusableManifestIsAnErrorUntilAGameIsInstalled) {
  const std::pair<Roteiro, std::string> CASOS[] = {
      {{.status = 404}, "o servidor respondeu 404 Not Found"},
      {{"{}"}, "missing field `versao` at line 1 column 2"},
      {{R"(["2",0,[],[["p","../fora",1,"h"]]])"}, R"(nome inválido na lista: "../fora")"},
      {{.corpo = R"(["2",0,[],[]])" + Bytes(400, ' '), .gotejo = 5ms},
       "request or response body error for url (" + servico.url() + MANIFESTO + ")"},
  };
  for (const auto& [roteiro, causa] : CASOS) {
    servico.servir(MANIFESTO, {roteiro});
    EXPECT_EQ(plano(1s), "Não foi possível falar com o servidor (" + causa + ").");
  }
  EXPECT_THAT(pasta.arvore(""), IsEmpty());

  publicar("1", {hospedar("a", "conteúdo")});
  ASSERT_EQ(instalar(), PRONTO);
  estado.ultima_lista.definir(std::nullopt);
  for (const auto& [roteiro, causa] : CASOS) {
    estado.indice->esvaziar();
    servico.servir(MANIFESTO, {roteiro});
    EXPECT_EQ(plano(1s), R"("versao":"1","total":777,"bytes":0,"ja_feito":0,"faltam":0,)"
                         R"("instalado":true,"pronto":true,"offline":true)");
    EXPECT_EQ(buscar_entrada(*estado.indice->indice_atual(), "a"), "conteúdo");
  }
  EXPECT_EQ(rodar(), erro("Verifique o jogo antes de baixar."));
  EXPECT_TRUE(estado.indice->indice_atual());
}

TEST_F(Verificar, FolderThatCantBeMadeIsTheSystemsErrorAlone) {
  Estado bloqueado(juntar(pasta.gravar("arquivo", ""), "jogo"), estado.base, estado.indice);
  EXPECT_THAT(desfecho(verificar(bloqueado)), ErroDoSistema());
  EXPECT_THAT(servico.pedidos(), IsEmpty());
}

TEST_F(Verificar, StoredManifestReachesNothingOutside) {
  const Arquivo a = hospedar("a", "1"), fora{"fora", "../fora", 7, "h"};
  pasta.gravar("fora", "segredo");
  pasta.gravar("arquivos/a", "1");
  ASSERT_TRUE(salvar_instalado(pasta.caminho(), {"1", {{"a", a.h}}, Lista{"1", 0, {}, {a, fora}}}));
  EXPECT_THAT(plano(), StartsWith("Não foi possível"));

  publicar("2", {a, hospedar("b", "2")});
  EXPECT_EQ(instalar(), PRONTO);
  EXPECT_EQ(pasta.ler("fora"), "segredo");
  EXPECT_THAT(servico.ranges(no_servico(a)), IsEmpty());
}

}  // namespace
}  // namespace lunaveil
