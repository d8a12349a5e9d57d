/*
 * Drives `baixar` through whole installs, resumed attempts, pauses, updates and failures. Each
 * test scripts the service, publishes a manifest and runs the install, on a second thread where it
 * must act meanwhile. It then judges by the files on disk, the record, the events and the `Range`
 * headers, which show how much was fetched again.
 */
#include <future>

#include "apoio/grf_de_teste.h"
#include "apoio/jogo_de_teste.h"

namespace lunaveil {
namespace {

class Baixar : public JogoDeTeste {
 protected:
  std::future<std::string> instalar_ao_fundo(const TemposDoDownload& tempos = DEPRESSA) {
    // Copies `tempos`, since the run outlives this call and the reference may not.
    return std::async(std::launch::async, [this, tempos] { return instalar(tempos); });
  }

  [[nodiscard]] bool esperar_progresso(uint64_t feito) {
    // The comma ends the number, so 40 doesn't match 400.
    const auto evento = StartsWith(R"(progresso {"feito":)" + std::to_string(feito) + ",");
    return esperar([&] { return Matches(Contains(evento))(eventos.copiar()); });
  }

  const Bytes conteudo = ruido(1000);
};

TEST_F(Baixar, InstallsRecordsAndIndexesAWholeGame) {
  const Bytes grf = GrfDeTeste{{registro_comprimido("data\\x", "no pacote")}, 0x300, true}.arquivo();
  const Bytes grande = ruido(3'000'000);
  const Arquivo vazio = hospedar("vazio", "");
  const std::vector arquivos{hospedar("grf/d//1.bin", grf, "d.grf"), hospedar("som/ação-1 ~_.ogg", grande),
                             vazio};
  publicar("1", arquivos, {"d.grf"});
  // A run that waited out the reporter's interval would never end.
  ASSERT_EQ(instalar({.intervalo_do_progresso = 24h}), PRONTO);

  EXPECT_TRUE(pasta.arvore("arquivos") ==
              (Arvore{{"d.grf", grf}, {"som/ação-1 ~_.ogg", grande}, {"vazio", ""}}));
  // The empty file is absent: it is made without a request. In the other paths slashes stay,
  // doubled ones too, and each other byte that isn't an ASCII letter or digit is percent-encoded,
  // even `.`, `-`, `_` and `~`.
  EXPECT_THAT(servico.pedidos(),
              UnorderedElementsAre(
                  Field(&PedidoVisto::alvo, MANIFESTO),
                  Field(&PedidoVisto::alvo, "/completo/arquivos/grf/d//1%2Ebin"),
                  Field(&PedidoVisto::alvo, "/completo/arquivos/som/a%C3%A7%C3%A3o%2D1%20%7E%5F%2Eogg")));
  const Instalado instalado = carregar_instalado(pasta.caminho());
  EXPECT_EQ(instalado.versao, "1");
  EXPECT_EQ(instalado.lista->arquivos, arquivos);
  EXPECT_EQ(buscar_entrada(*estado.indice->indice_atual(), "x"), "no pacote");
  const std::string total = std::to_string(grf.size() + grande.size());
  EXPECT_EQ(eventos.copiar().end()[-2],
            R"(progresso {"feito":)" + total + R"(,"total":)" + total + R"(,"arquivo":""})");
  EXPECT_TRUE(verificar(estado)->pronto);
  EXPECT_TRUE(gravar_arquivo(pasta / ".baixando", "")) << "the folder of partial downloads is still there";
}

TEST_F(Baixar, FetchesOnlyWhatItLacks) {
  // Half of it is more than a partial file is re-read in at a time.
  const Bytes conteudo = ruido(2'200'000), metade = conteudo.substr(0, 1'100'000);
  const Bytes errado = ruido(conteudo.size(), 2);
  const std::string resto = "bytes=1100000-";
  const Roteiro bom{conteudo};
  // Each row gives the partial file on disk, the scripted answers and the ranges the service
  // should then see, where an empty one is a request from the start. In "cut twice" 300 bytes
  // arrive, then 1 more, so the third request starts at 301. In "wrong half" the resumed file
  // fails its hash and is fetched anew. A 503 adds nothing to the partial file, so "status
  // between" asks for the same range twice.
  const struct {
    const char* nome;
    std::optional<Bytes> parcial;
    std::vector<Roteiro> roteiros;
    std::vector<std::string> ranges;
  } CASOS[] = {
      {"half there", metade, {bom}, {resto}},
      {"all there", conteudo, {bom}, {}},
      {"too long", conteudo + 'x', {bom}, {""}},
      {"wrong half", errado.substr(0, metade.size()), {bom}, {resto, ""}},
      {"wrong whole", errado, {bom}, {""}},
      {"range ignored", metade, {{.corpo = conteudo, .ignora_range = true}}, {resto}},
      {"206 unasked", {}, {{.corpo = conteudo, .status = 206}}, {""}},
      {"status between", metade, {{.corpo = "ocupado", .status = 503}, bom}, {resto, resto}},
      {"cut twice",
       {},
       {{.corpo = conteudo, .corta_apos = 300}, {.corpo = conteudo, .corta_apos = 1}, bom},
       {"", "bytes=300-", "bytes=301-"}},
      {"stalled", {}, {{.corpo = conteudo, .retem_apos = 700}, bom}, {"", "bytes=700-"}},
      {"corrupted", {}, {{errado}, bom}, {"", ""}},
  };
  std::vector<Arquivo> arquivos;
  for (const auto& caso : CASOS) {
    arquivos.push_back(hospedar(caso.nome, conteudo));
    servico.servir(no_servico(arquivos.back()), caso.roteiros);
    if (caso.parcial) gravar_parcial(arquivos.back(), *caso.parcial);
  }
  // Holds the run open, so that the count can be seen once every other file is in place.
  const Arquivo ultimo = hospedar("último", "1");
  servico.servir(no_servico(ultimo), {{.corpo = "1", .retem_cabeca = true}});
  arquivos.push_back(ultimo);
  publicar("1", arquivos);

  // The 2 s read time-out is what ends the "stalled" answer, which is held until `liberar`.
  auto corrida = instalar_ao_fundo({.leitura = 2s, .tique = 0ms, .intervalo_do_progresso = 5ms});
  EXPECT_TRUE(
      esperar([&] { return carregar_instalado(pasta.caminho()).arquivos.size() == std::size(CASOS); }));
  // Drops the counts reported so far, so that only a later one can match. With 11 files of
  // 2,200,000 bytes it must be 24,200,000: bytes thrown away in failed attempts don't count.
  eventos.definir({});
  EXPECT_TRUE(esperar_progresso(std::size(CASOS) * conteudo.size()));
  servico.liberar();
  EXPECT_EQ(corrida.get(), PRONTO);
  for (const auto& caso : CASOS) {
    EXPECT_TRUE(pasta.ler("arquivos/"s + caso.nome) == conteudo) << caso.nome;
    EXPECT_EQ(servico.ranges("/completo/arquivos/"s + caso.nome), caso.ranges) << caso.nome;
  }
}

TEST_F(Baixar, BodyIsGivenUpAtItsFirstByteTooMany) {
  const Arquivo arquivo = hospedar("a", conteudo);
  // The file is listed with 1000 bytes, and the service stops after 1001 without hanging up. Only
  // a reader that counts what it gets can give up there; it keeps nothing and asks again from the
  // start.
  servico.servir(no_servico(arquivo), {{.corpo = conteudo + "and no end", .retem_apos = 1001}, {conteudo}});
  publicar("1", {arquivo});
  // No time-out comes to the first attempt's aid.
  auto corrida = instalar_ao_fundo({.leitura = 24h, .tique = 0ms});
  EXPECT_TRUE(esperar([&] { return pasta.ler("arquivos/a") == conteudo; }));
  servico.liberar();
  EXPECT_EQ(corrida.get(), PRONTO);
  EXPECT_THAT(servico.ranges(no_servico(arquivo)), ElementsAre("", ""));
}

TEST_F(Baixar, EighthFailureEndsTheRunAndKeepsWhatIsGood) {
  const Arquivo ruim = hospedar("ruim", conteudo);
  // The rows share one folder and run in order. A corrupted body leaves no partial file; the cut
  // one then grows by 10 bytes in each of 8 attempts, to 80; the 404 leaves those 80 alone.
  const std::tuple<Roteiro, std::string, std::optional<Bytes>> CASOS[] = {
      {{ruido(1000, 2)}, "ruim: conferência falhou (arquivo corrompido no caminho)", std::nullopt},
      {{.corpo = conteudo, .corta_apos = 10},
       "ruim: request or response body error for url (" + servico.url() + no_servico(ruim) + ")",
       conteudo.substr(0, 80)},
      {{.status = 404}, "ruim: o servidor respondeu 404 Not Found", conteudo.substr(0, 80)},
  };
  publicar("1", {hospedar("bom", "1"), ruim});
  size_t tentativas = 0;
  for (const auto& [roteiro, texto, resto] : CASOS) {
    servico.servir(no_servico(ruim), {roteiro});
    EXPECT_EQ(instalar(), erro(texto));
    // The log isn't cleared between rows, so the totals are 8, 16 and 24.
    EXPECT_EQ(servico.ranges(no_servico(ruim)).size(), tentativas += 8);
    EXPECT_EQ(parcial(ruim), resto);
    EXPECT_EQ(pasta.arvore("arquivos"), (Arvore{{"bom", "1"}}));
    // The good file is on record, but version and list stay empty, as the install isn't complete.
    EXPECT_EQ(carregar_instalado(pasta.caminho()), (Instalado{"", {{"bom", sha256("1")}}, {}}));
    EXPECT_FALSE(estado.indice->indice_atual());
  }
}

TEST_F(Baixar, VerifiedFileWaitsWhileItsPlaceIsTaken) {
  const Arquivo arquivo = hospedar("a", conteudo);
  publicar("1", {arquivo});
  // A folder with something in it where the file belongs keeps the download from being put in
  // place after its hash has passed.
  pasta.gravar("arquivos/a/no caminho", "");
  EXPECT_THAT(instalar(), AllOf(StartsWith("erro \"a: "), HasSubstr("(os error ")));
  remover_pasta(pasta / "arquivos/a");
  EXPECT_EQ(rodar(), PRONTO);
  EXPECT_THAT(servico.ranges(no_servico(arquivo)), ElementsAre(""));
}

TEST_F(Baixar, SecondLauncherLeavesAPartialFileToTheFirst) {
  const Arquivo relido = hospedar("relido", conteudo), em_curso = hospedar("em curso", conteudo);
  // What the second launcher would get if it asked: 10 bytes from the start, which would spoil the
  // first one's partial file.
  const Roteiro do_zero{.corpo = conteudo, .ignora_range = true, .corta_apos = 10};
  gravar_parcial(relido, conteudo.substr(0, 300));
  servico.servir(no_servico(relido), {{.corpo = conteudo, .retem_cabeca = true}, do_zero});
  servico.servir(no_servico(em_curso), {{.corpo = conteudo, .retem_apos = 400}, do_zero});
  publicar("1", {relido, em_curso});
  auto corrida = instalar_ao_fundo();
  EXPECT_TRUE(esperar_progresso(300 + 400));

  Estado segundo(estado.pasta, estado.base, std::make_shared<IndicePublicado>());
  const auto rodar_o_segundo = [&](std::vector<Arquivo> arquivos) {
    std::string ultimo;
    segundo.ultima_lista.definir(Lista{"1", 0, {}, arquivos});
    const auto anotar = [&](auto evento, auto) { ultimo = evento; };
    baixar(segundo, anotar, DEPRESSA);
    return ultimo;
  };
  EXPECT_EQ(rodar_o_segundo({relido, em_curso}), "erro");
  EXPECT_EQ(rodar_o_segundo({}), "pronto") << "and so clears the folder of partial downloads";
  EXPECT_TRUE(parcial(relido) == conteudo.substr(0, 300));
  EXPECT_TRUE(parcial(em_curso) == conteudo.substr(0, 400));

  servico.liberar();
  EXPECT_EQ(corrida.get(), PRONTO);
  EXPECT_EQ(rodar_o_segundo({relido, em_curso}), "pronto");
  EXPECT_TRUE(pasta.arvore("arquivos") == (Arvore{{"relido", conteudo}, {"em curso", conteudo}}));
  // One request in all, the first launcher's: the second sent none, neither while it was shut out
  // nor once the file was in place.
  EXPECT_THAT(servico.ranges(no_servico(relido)), ElementsAre("bytes=300-"));
}

TEST_F(Baixar, PauseStopsFourWorkersAndTheNextRunResumes) {
  std::vector<Arquivo> arquivos;
  for (const char* nome : {"a", "b", "c", "d", "e"}) {
    arquivos.push_back(hospedar(nome, conteudo));
    servico.servir(no_servico(arquivos.back()), {{.corpo = conteudo, .retem_apos = 400}});
  }
  publicar("1", arquivos);
  estado.indice->publicar({});
  // A pause left over from before must not stop a new run.
  estado.pausa = true;
  auto corrida = instalar_ao_fundo();
  EXPECT_TRUE(esperar_progresso(4 * 400));
  EXPECT_FALSE(estado.indice->indice_atual());
  estado.pausa = true;
  // While one run is under way another returns without an event, and must leave the pause just set
  // for the first.
  baixar(estado, [](auto evento, auto) { ADD_FAILURE() << "a second run sent " << evento; });
  servico.liberar();

  EXPECT_EQ(corrida.get(), "pausado null");
  // Bytes that arrive after the pause aren't kept: 1600 are done, not 4000.
  EXPECT_EQ(verificar(estado)->ja_feito, 4u * 400);
  EXPECT_EQ(rodar(), PRONTO);
  EXPECT_THAT(servico.ranges(no_servico(arquivos[0])), ElementsAre("", "bytes=400-"));
  EXPECT_THAT(servico.ranges(no_servico(arquivos[4])), ElementsAre(""));
}

TEST_F(Baixar, PauseCutsTheWaitBetweenAttempts) {
  const Arquivo arquivo{"a", "a", 1, "h"};
  publicar("1", {arquivo});
  // Uses the default times, not `DEPRESSA` with its zero `tique`, so that there is a wait to cut
  // after the 404.
  auto corrida = instalar_ao_fundo({});
  EXPECT_TRUE(esperar([&] { return !servico.ranges(no_servico(arquivo)).empty(); }));
  estado.pausa = true;
  EXPECT_EQ(corrida.get(), "pausado null");
  EXPECT_EQ(servico.ranges(no_servico(arquivo)).size(), 1u);
}

TEST_F(Baixar, FileListedManyTimesInstallsAtTheFirstAttempt) {
  const Arquivo arquivo = hospedar("a", "0123456789");
  // Ten bytes at 2 ms each make a transfer last 20 ms or more, so that the workers meet over the
  // same file.
  servico.servir(no_servico(arquivo), {{.corpo = "0123456789", .gotejo = 2ms}});
  publicar("1", std::vector(5, arquivo));
  EXPECT_EQ(instalar(), PRONTO);
  EXPECT_EQ(pasta.arvore("arquivos"), (Arvore{{"a", "0123456789"}}));
  // Five requests without a range: one for each listing, and none repeated after a failure.
  EXPECT_EQ(servico.ranges(no_servico(arquivo)), std::vector(5, ""s));
}

TEST_F(Baixar, UpdateReplacesAndPrunesButSparesWhatTheNewManifestOccupies) {
  const Arquivo fica = hospedar("fica", "1");
  // `nome velho` and `grafia velha` leave the manifest, but new entries take their places,
  // `x/lugar` and `x/outro`, so dropping the old ones must not delete those files. The old
  // spelling with `./` and a backslash means the same place as `x/outro`.
  publicar("1", {fica, hospedar("muda", "1"), hospedar("sai", "1"), hospedar("x/lugar", "1", "nome velho"),
                 hospedar("./x\\outro", "1", "grafia velha"), hospedar("grf/1", "2", "AÇÃO")});
  ASSERT_EQ(instalar(), PRONTO);
  publicar("2", {fica, hospedar("muda", "2"), hospedar("x/lugar", "2", "nome novo"), hospedar("x/outro", "2"),
                 hospedar("grf/2", "2", "ação")});
  ASSERT_EQ(instalar(), PRONTO);

  for (const char* nome : {"muda", "x/lugar", "x/outro", "ação"})
    EXPECT_EQ(pasta.ler("arquivos/"s + nome), "2") << nome;
  EXPECT_FALSE(pasta.ler("arquivos/sai"));
  EXPECT_EQ(servico.ranges(no_servico(fica)).size(), 1u);
  // The record goes by `p`. `AÇÃO` stays in it next to `ação`: where file names ignore case the
  // two are one file, so it isn't pruned.
  EXPECT_THAT(carregar_instalado(pasta.caminho()).arquivos,
              UnorderedElementsAre(Key("fica"), Key("muda"), Key("nome novo"), Key("x/outro"), Key("AÇÃO"),
                                   Key("ação")));
}

TEST_F(Baixar, FailedLastSaveIsAnErrorThatCostsNoDownload) {
  const Arquivo arquivo = hospedar("a", "1");
  publicar("1", {arquivo});
  // A folder where the record's temporary file goes makes each save fail.
  pasta.gravar("lv-completo.json.tmp/no caminho", "");
  const std::string evento = instalar();
  EXPECT_EQ(evento, erro(desfecho(salvar_instalado(pasta.caminho(), {}))));
  EXPECT_FALSE(estado.indice->indice_atual());

  remover_pasta(pasta / "lv-completo.json.tmp");
  EXPECT_EQ(rodar(), PRONTO);
  EXPECT_EQ(pasta.ler("arquivos/a"), "1");
  EXPECT_EQ(servico.ranges(no_servico(arquivo)).size(), 1u);
}

}  // namespace
}  // namespace lunaveil
