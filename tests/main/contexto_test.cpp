#include "main/contexto.h"

#include "apoio/apoio.h"
#include "base/codificacao.h"
#include "base/texto.h"

namespace lunaveil {
namespace {

TEST(Contexto, CarriesThePageFilesByteForByte) {
  const TabelaDePaginas paginas = criar_contexto().paginas;
  for (const std::string nome : {"index.html", "lancador.css", "lancador.js", "logo.webp", "gotin.png"}) {
    const auto arquivo = buscar_pagina(paginas, '/' + nome);
    ASSERT_TRUE(arquivo) << nome;
    EXPECT_TRUE(arquivo->corpo == *ler_arquivo(juntar(PASTA_DA_PAGINA, nome))) << nome;
    EXPECT_FALSE(buscar_pagina(paginas, nome));
  }

  const std::string hexadecimal = sha256(buscar_pagina(paginas, "/lancador.js")->corpo);
  Bytes resumo;
  for (size_t i = 0; i < hexadecimal.size(); i += 2)
    resumo += static_cast<char>(*ler_digitos(hexadecimal.substr(i, 2), 16));
  std::string hash = "'sha256-";
  anexar_base64(hash, resumo);
  EXPECT_EQ(paginas.hash_do_script, hash + "'");
}

TEST(Contexto, DataThatDontDecompressGiveNothing) {
  const std::string_view inteiro = ARQUIVOS_PAGINA.entradas[0].brotli;
  const TabelaDePaginas::Entrada cortada[] = {{"/a", inteiro.substr(0, inteiro.size() / 2)}};
  EXPECT_FALSE(buscar_pagina({cortada, ""}, "/a"));
}

}  // namespace
}  // namespace lunaveil
