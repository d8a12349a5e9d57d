#include "main/contexto.h"

#include "ajustes_de_compilacao.h"
#include "base/texto.h"
#include "main/janela.h"
#include "plataforma/fatal.h"
#include "plataforma/pilha.h"

namespace lunaveil {
namespace {

constexpr Permissao COMANDOS_PERMITIDOS[] = {{COMANDO_OUVIR, ROTULO_DA_JANELA}};
constexpr size_t PILHA_DO_CONTEXTO_BYTES = 8 << 20;

}  // namespace

ContextoAplicacao contexto_aplicacao(const TabelaDePaginas& paginas) {
  return {
      .nome_do_produto = NOME_DO_PRODUTO,
      .versao = VERSAO_LANCADOR,
      .identificador = "br.lunaveil.lancador",
      .pacote = {.nome = minusculas_ascii(NOME_DO_PRODUTO), .autores = "", .descricao = DESCRICAO_DO_PRODUTO},
      .icone = icone_padrao(),
      .paginas = paginas,
      .permissoes = COMANDOS_PERMITIDOS,
  };
}

ContextoAplicacao criar_contexto() {
  ContextoAplicacao contexto;
  const auto rodou =
      rodar_com_pilha(PILHA_DO_CONTEXTO_BYTES, [&] { contexto = contexto_aplicacao(ARQUIVOS_PAGINA); });
  if (!rodou) parar_fatal("unable to create thread with 8MiB stack", rodou.erro().texto);
  return contexto;
}

}  // namespace lunaveil
