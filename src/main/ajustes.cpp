#include "main/ajustes.h"

#include "ajustes_de_compilacao.h"
#include "base/texto.h"
#include "plataforma/ambiente.h"

namespace lunaveil {
namespace {

constexpr char CAMINHO_DO_JOGO[] = "/jogar-agora/";

std::string ler_base() {
  const std::string base =
      ler_variavel("LV_BASE").value_or(std::string("https://") + HOST_DO_SERVICO + CAMINHO_DO_JOGO);
  return base.ends_with('/') ? base : base + '/';
}

std::string ler_url_grf(const std::string& base) {
  if (auto valor = ler_variavel("LV_GRF")) return *valor;
  return base.find(CAMINHO_DO_JOGO) == base.npos ? base + "grf/" : substituir(base, CAMINHO_DO_JOGO, "/grf/");
}

Caminho ler_pasta() {
  if (auto valor = ler_variavel("LV_PASTA")) return *valor;
  return juntar(juntar(ler_variavel("LOCALAPPDATA").value_or("."), NOME_DO_PRODUTO), "jogo");
}

}  // namespace

Ajustes ler_ajustes() {
  const std::string base = ler_base();
  return {base, ler_url_grf(base), ler_pasta()};
}

}  // namespace lunaveil
