#include "grf/pacote.h"

#include "apoio/apoio.h"
#include "apoio/grf_de_teste.h"

namespace lunaveil {
namespace {

class Pacote : public Test {
 protected:
  Resultado<PacoteGrf> abrir(const Bytes& arquivo) {
    return PacoteGrf::abrir(pasta.gravar("a.grf", arquivo));
  }

  PastaTemporaria pasta;
};

TEST_F(Pacote, ReadsBothVersionsPlainAndScrambled) {
  const Bytes grande = ruido(150'000), texto(70'000, 'a');
  for (uint32_t versao : {0x200, 0x300}) {
    for (bool embaralhado : {false, true}) {
      const GrfDeTeste grf{
          {{"data\\Grande.bin", grande}, registro_comprimido("DATA/\xC4.txt", texto)}, versao, embaralhado};
      const auto pacote = abrir(grf.arquivo());
      ASSERT_EQ(desfecho(pacote), "ok") << versao << embaralhado;
      EXPECT_TRUE(pacote->ler("data\\grande.bin") == grande);
      EXPECT_TRUE(pacote->ler("data\\\xC4.txt") == texto);
      EXPECT_FALSE(pacote->ler("data\\\xE4.txt"));
    }
  }
}

TEST_F(Pacote, TakesCompletePlainRecordsAndTheFirstOfAKey) {
  GrfDeTeste grf{{{"a/B", "primeiro"}, {"A\\b", "segundo"}, {"", "sem nome"}}};
  for (uint8_t marcas : {0x00, 0x02, 0x03, 0x05, 0x09}) {
    grf.registros.push_back({.nome = std::to_string(marcas), .gravado = "", .marcas = marcas});
  }
  {
    const auto pacote = abrir(grf.arquivo());
    EXPECT_THAT(pacote->nomes(), ElementsAre("a/B", "A\\b", "", "9"));
    EXPECT_EQ(pacote->ler("a\\b"), "primeiro");
    EXPECT_EQ(pacote->ler(""), "sem nome");
    EXPECT_FALSE(pacote->ler("3"));
  }
  grf.bytes_cortados_da_tabela = 1;
  grf.tamanho_real_da_tabela = UINT32_MAX;
  const auto cortado = abrir(grf.arquivo());
  EXPECT_THAT(cortado->nomes(), ElementsAre("a/B", "A\\b", ""));
}

TEST_F(Pacote, EntryIsStoredInflatedOrAbsent) {
  const Bytes longo(100'000, 'z'), fluxo = comprimir(longo);
  const std::pair<RegistroDeTeste, std::optional<Bytes>> CASOS[] = {
      {{"vazia", ""}, ""},
      {{"so um x", "x"}, "x"},
      {{"parece zlib", "xyz"}, std::nullopt},
      {{"zlib de tamanhos iguais", fluxo}, longo},
      {{"zlib com sobra", fluxo + "sobra", longo.size()}, longo},
      {{"real a menos", fluxo, 0}, longo},
      {{"real a mais", fluxo, UINT32_MAX}, longo},
      {{"zlib cortado", fluxo.substr(0, fluxo.size() - 1), longo.size()}, std::nullopt},
      {{"gravado a mais", "abc", UINT32_MAX, UINT32_MAX}, std::nullopt},
      {{.nome = "alem do fim", .gravado = "abc", .posicao = 1ull << 40}, std::nullopt},
      {{.nome = "posicao que daria a volta", .gravado = "abc", .posicao = UINT64_MAX - 45}, std::nullopt},
  };
  for (const auto& [registro, esperado] : CASOS) {
    const auto pacote = abrir(GrfDeTeste{{registro}, 0x300}.arquivo());
    EXPECT_TRUE(pacote->ler(registro.nome) == esperado) << registro.nome;
  }
}

TEST_F(Pacote, UnusableArchiveSaysWhy) {
  const Bytes bom = GrfDeTeste{{{"a", "b"}}}.arquivo();
  const Caminho caminho = pasta / "a.grf";
  for (const auto& [arquivo, erro] : std::initializer_list<std::pair<Bytes, std::string>>{
           {bom.substr(0, 10), "GRF cortado"},
           {bom.substr(0, 50), "GRF cortado"},
           {bom.substr(0, bom.size() - 1), "GRF cortado"},
           {GrfDeTeste{.tamanho_gravado_da_tabela = UINT32_MAX}.arquivo(), "GRF cortado"},
           {ruido(100), caminho + ": nao e um GRF"},
           {GrfDeTeste{.versao = 0x103, .embaralhado = true}.arquivo(),
            caminho + ": versao 0x103 nao suportada"},
           {bom.substr(0, bom.size() - 1) + '?', caminho + ": tabela: corrupt deflate stream"}}) {
    EXPECT_EQ(desfecho(abrir(arquivo)), erro);
  }
}

}  // namespace
}  // namespace lunaveil
