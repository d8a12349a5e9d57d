#include "atualizador/instalado.h"

#include <mutex>

#include "atualizador/caminhos.h"

namespace lunaveil {
namespace {

// Saves share the temporary file, and Windows refuses to replace a file that a load has open.
std::mutex trava_do_arquivo;

Caminho caminho_do_estado(const Caminho& pasta) { return juntar(pasta, "lv-completo.json"); }

Resultado<Bytes> ler_estado(const Caminho& pasta) {
  std::lock_guard guarda(trava_do_arquivo);
  return ler_arquivo(caminho_do_estado(pasta));
}

}  // namespace

Instalado carregar_instalado(const Caminho& pasta) {
  const auto bytes = ler_estado(pasta);
  if (!bytes) return {};
  auto instalado = ler_instalado(*bytes);
  if (!instalado) return {};
  if (instalado->lista && !conferir_nomes(*instalado->lista)) instalado->lista.reset();
  return std::move(*instalado);
}

Resultado<> salvar_instalado(const Caminho& pasta, const Instalado& instalado) {
  return salvar_instalado(pasta, InstaladoEmCurso(instalado));
}

Resultado<> salvar_instalado(const Caminho& pasta, const InstaladoEmCurso& instalado) {
  const Caminho definitivo = caminho_do_estado(pasta), temporario = definitivo + ".tmp";
  std::lock_guard guarda(trava_do_arquivo);
  if (auto gravado = gravar_arquivo(temporario, instalado.json()); !gravado) return gravado;
  return renomear(temporario, definitivo);
}

bool arquivo_completo(const Caminho& pasta, const Arquivo& arquivo, const Instalado& instalado) {
  const auto registrado = instalado.arquivos.find(arquivo.p);
  return registrado != instalado.arquivos.end() && registrado->second == arquivo.h &&
         tamanho_do_arquivo(caminho_local(pasta, arquivo)) == arquivo.t;
}

std::vector<Arquivo> arquivos_faltando(const Caminho& pasta, const std::vector<Arquivo>& arquivos,
                                       const Instalado& instalado) {
  std::vector<Arquivo> faltando;
  for (const Arquivo& arquivo : arquivos) {
    if (!arquivo_completo(pasta, arquivo, instalado)) faltando.push_back(arquivo);
  }
  return faltando;
}

}  // namespace lunaveil
