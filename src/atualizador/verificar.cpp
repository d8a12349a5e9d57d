#include "atualizador/verificar.h"

#include <algorithm>

#include "atualizador/caminhos.h"
#include "atualizador/instalado.h"
#include "atualizador/montar_indice.h"
#include "rede/cliente_http.h"

namespace lunaveil {
namespace {

Resultado<Lista> buscar_lista(const std::string& base, std::chrono::milliseconds prazo) {
  const auto cliente = ClienteHttp::criar({.total = prazo});
  if (!cliente) return cliente.erro();
  const auto corpo = cliente->buscar(base + "completo/completo.json");
  if (!corpo) return corpo.erro();
  auto lista = ler_lista(*corpo);
  if (!lista) return lista;
  if (const auto nomes = conferir_nomes(*lista); !nomes) return nomes.erro();
  return lista;
}

Resultado<Plano> plano_sem_servico(Estado& estado, const Instalado& instalado, const Erro& causa) {
  if (!instalado.lista || instalado.versao.empty()) {
    return Erro{"Não foi possível falar com o servidor (" + causa.texto + ")."};
  }
  montar_indice(estado, *instalado.lista);
  return Plano{.versao = instalado.versao,
               .total = instalado.lista->total,
               .instalado = true,
               .pronto = true,
               .offline = true,
               .pasta = estado.pasta};
}

uint64_t bytes_em_parciais(const Caminho& pasta, const std::vector<Arquivo>& faltando) {
  uint64_t soma = 0;
  for (const Arquivo& arquivo : faltando) {
    const uint64_t tamanho = tamanho_do_arquivo(caminho_parcial(pasta, arquivo)).value_or(0);
    soma = somar_saturando(soma, std::min(tamanho, arquivo.t));
  }
  return soma;
}

void adotar_jogo_completo(Estado& estado, Instalado instalado, const Lista& lista) {
  if (instalado.versao != lista.versao) {
    instalado.versao = lista.versao;
    instalado.lista = lista;
    // The game is playable without it, and the next check tries again.
    (void)salvar_instalado(estado.pasta, instalado);
  }
  montar_indice(estado, lista);
}

}  // namespace

Json em_json(const Plano& plano) {
  EscritorJson json;
  json.abrir('{').nome("versao").texto(plano.versao).nome("total").natural(plano.total);
  json.nome("bytes").natural(plano.bytes).nome("ja_feito").natural(plano.ja_feito);
  json.nome("faltam").natural(plano.faltam).nome("instalado").booleano(plano.instalado);
  json.nome("pronto").booleano(plano.pronto).nome("offline").booleano(plano.offline);
  return json.nome("pasta").texto(plano.pasta).fechar('}').terminar();
}

Resultado<Plano> verificar(Estado& estado, std::chrono::milliseconds prazo) {
  if (const auto criada = criar_pastas(estado.pasta); !criada) return criada.erro();
  Instalado instalado = carregar_instalado(estado.pasta);
  auto lista = buscar_lista(estado.base, prazo);
  if (!lista) return plano_sem_servico(estado, instalado, lista.erro());

  const auto faltando = arquivos_faltando(estado.pasta, lista->arquivos, instalado);
  if (faltando.empty()) adotar_jogo_completo(estado, std::move(instalado), *lista);
  Plano plano{.versao = lista->versao,
              .total = lista->total,
              .bytes = somar_tamanhos(faltando),
              .ja_feito = bytes_em_parciais(estado.pasta, faltando),
              .faltam = faltando.size(),
              .instalado = !carregar_instalado(estado.pasta).versao.empty(),
              .pronto = faltando.empty(),
              .pasta = estado.pasta};
  estado.ultima_lista.definir(std::move(*lista));
  return plano;
}

}  // namespace lunaveil
