#include "apoio/apoio.h"

namespace lunaveil {
namespace {

TEST(Arquivos, WorkWithLongAccentedPaths) {
  PastaTemporaria pasta;
  std::string nome;
  for (int i = 0; i < 12; ++i) nome += "pasta de instalação comprida/";
  const Caminho velho = pasta.gravar(nome + "a", "velho"), novo = pasta.gravar(nome + "b", "novo");
  EXPECT_EQ(desfecho(renomear(novo, velho)), "ok");
  EXPECT_EQ(pasta.ler(nome + "a"), "novo");
  EXPECT_EQ(tamanho_do_arquivo(velho), 4);
  EXPECT_EQ(tamanho_do_arquivo(novo), std::nullopt);
  EXPECT_EQ(tamanho_do_arquivo(pasta / nome), std::nullopt);

  remover_pasta(pasta / "pasta de instalação comprida");
  EXPECT_EQ(desfecho(gravar_arquivo(pasta / "pasta de instalação comprida", "")), "ok");
}

TEST(Arquivos, OpenFileOutlivesItsName) {
  PastaTemporaria pasta;
  const auto aberto = ArquivoAberto::abrir(pasta.gravar("a", "0123456789"));
  ASSERT_EQ(desfecho(aberto), "ok");
  EXPECT_EQ(desfecho(renomear(pasta / "a", pasta / "b")), "ok");
  remover_arquivo(pasta / "b");

  Bytes lido(8, '.');
  EXPECT_EQ(*aberto->ler_em(6, lido), 4u);
  EXPECT_EQ(lido, "6789....");
  for (uint64_t posicao : {uint64_t{10}, uint64_t{1} << 32, UINT64_MAX - 1})
    EXPECT_EQ(*aberto->ler_em(posicao, lido), 0u);
}

TEST(Arquivos, ReservedFileIsNeverMistakenForAnotherOfItsName) {
  PastaTemporaria pasta;
  {
    auto reservado = ArquivoReservado::abrir(pasta.gravar("a", "nosso"));
    ASSERT_EQ(desfecho(reservado), "ok");
    // Windows refuses this, and Linux the move.
    Paciencia nenhuma{0ms};
    const bool trocado = static_cast<bool>(renomear(pasta.gravar("outro", "alheio"), pasta / "a", nenhuma));
    EXPECT_NE(static_cast<bool>(reservado->mover(pasta / "b")), trocado);
  }
  EXPECT_NE(pasta.ler("b"), "alheio");
}

TEST(Arquivos, FailuresCarryTheSystemsTextAndCode) {
  PastaTemporaria pasta;
  EXPECT_THAT(desfecho(ArquivoAberto::abrir(pasta / "nada")),
              AllOf(ErroDoSistema(), EndsWith(" (os error 2)")));
  EXPECT_THAT(desfecho(ArquivoAberto::abrir(pasta.caminho())), ErroDoSistema());
  EXPECT_THAT(desfecho(criar_pastas(pasta.gravar("arquivo", ""))), ErroDoSistema());
  EXPECT_THAT(desfecho(criar_pastas(pasta / "arquivo/dentro")), ErroDoSistema());
  EXPECT_EQ(desfecho(criar_pastas("")), "ok");
}

TEST(Sha256, MatchesThePublishedVector) {
  EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace lunaveil
