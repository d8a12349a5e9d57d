// The measures of the archive reader, beside zlib doing nothing but the inflating.
#include <zlib.h>

#include <random>

#include "apoio/grf_de_teste.h"
#include "grf/indice.h"
#include "medidas.h"

namespace lunaveil {
namespace {

// Odd, so that `comparar` finds a true middle: index 41 / 2 = 20 has 20 sorted turns on either
// side.
constexpr int VOLTAS = 41;

// Words of a small vocabulary, which shrink to about a third, as game data does.
class Palavras {
 public:
  // The generator keeps its default seed, so each run of the benchmark gets the same words. `3 + x
  // % 8` makes them 3 to 10 letters long.
  Palavras() {
    for (std::string& palavra : vocabulario_) {
      for (size_t letras = 3 + gerador_() % 8; letras > 0; --letras)
        palavra += static_cast<char>('a' + gerador_() % 26);
    }
  }

  const std::string& proxima() { return vocabulario_[gerador_() % std::size(vocabulario_)]; }

 private:
  std::mt19937 gerador_;
  std::string vocabulario_[2000];
};

// Into a buffer that is already there, which favours zlib.
double tempo_do_zlib(const Bytes& fluxo, Bytes& destino) {
  // `uncompress` reads the room in `destino` from this and writes the inflated size back, so
  // `destino` must already be as long as the result.
  uLongf tamanho = destino.size();
  return milissegundos([&] {
    exigir(uncompress(reinterpret_cast<Bytef*>(destino.data()), &tamanho,
                      reinterpret_cast<const Bytef*>(fluxo.data()), fluxo.size()) == Z_OK,
           "uncompress");
  });
}

Caminho gravar_grf(const Bancada& bancada, const GrfDeTeste& grf) {
  const Caminho caminho = bancada.pasta + "/leitura.grf";
  exigir(gravar_arquivo(caminho, grf.arquivo()), caminho);
  return caminho;
}

}  // namespace

void medir_busca(const Bancada& bancada) {
  constexpr size_t MIB = 4;
  Palavras palavras;
  Bytes conteudo;
  while (conteudo.size() < MIB << 20) conteudo += palavras.proxima();
  // The last word may run up to 9 bytes past the mark; the cut leaves exactly 4,194,304 bytes.
  conteudo.resize(MIB << 20);
  const RegistroDeTeste registro = registro_comprimido("data\\mapa.bin", conteudo);
  IndiceGrf indice;
  indice.pacotes.push_back(std::move(*PacoteGrf::abrir(gravar_grf(bancada, {{registro}, 0x200, true}))));
  // The bytes are compared once, outside the timing; the timed turns check only that an entry came
  // back.
  exigir(buscar_entrada(indice, "data/mapa.bin") == conteudo, "the entry's bytes");

  comparar(
      "look up a compressed 4 MiB entry", "MiB/s", VOLTAS,
      [&] {
        // 4 MiB in 8 ms give 4 * 1000 / 8 = 500 MiB/s.
        return MIB * 1000 /
               milissegundos([&] { exigir(buscar_entrada(indice, "data/mapa.bin"), "the entry"); });
      },
      [&] { return MIB * 1000 / tempo_do_zlib(registro.gravado, conteudo); });
}

void medir_indice(const Bancada& bancada) {
  constexpr size_t QUANTAS = 200'000;
  Palavras palavras;
  std::mt19937 tamanhos;
  GrfDeTeste grf{.embaralhado = true};
  std::string pasta;
  for (size_t i = 0, posicao = 0; i < QUANTAS; ++i) {
    // A new folder is drawn every 100 entries, 2,000 times in all. The number at the end of a name
    // keeps the 100 of one draw apart even when a word repeats.
    if (i % 100 == 0) pasta = "data\\Sprite\\" + palavras.proxima() + '\\' + palavras.proxima() + '\\';
    const auto gravado = static_cast<uint32_t>(tamanhos() % 20'000);
    grf.registros.push_back({pasta + palavras.proxima() + '_' + std::to_string(i % 100) + ".spr", "",
                             gravado * 3, gravado, posicao});
    // Even at the most, 200,000 * 19,999 = 3,999,800,000, the offsets stay below 2^32.
    posicao += gravado;
  }
  const Caminho caminho = gravar_grf(bancada, grf);
  Bytes tabela = grf.tabela();
  const Bytes fluxo = comprimir(tabela);

  comparar(
      "index 200,000 entries", "ms", VOLTAS,
      [&] {
        return milissegundos(
            [&] { exigir(PacoteGrf::abrir(caminho)->nomes().size() == QUANTAS, "the names"); });
      },
      [&] { return tempo_do_zlib(fluxo, tabela); });
}

}  // namespace lunaveil
