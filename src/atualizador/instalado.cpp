#include "atualizador/instalado.h"

#include <mutex>
#include <unordered_map>

#include "atualizador/caminhos.h"
#include "atualizador/releitura.h"

namespace lunaveil {
namespace {

// Saves share the temporary file, and Windows refuses to replace a file that a load has open.
std::mutex trava_do_arquivo;

Caminho caminho_do_estado(const Caminho& pasta) { return juntar(pasta, "lv-completo.json"); }

Resultado<Bytes> ler_estado(const Caminho& pasta) {
  std::lock_guard guarda(trava_do_arquivo);
  return ler_arquivo(caminho_do_estado(pasta));
}

// Tells the files whose name or place the stored manifest had put to another use.
class Trocas {
 public:
  explicit Trocas(const Instalado& instalado) {
    for (const Arquivo& antigo : arquivos_anteriores(instalado)) {
      const std::string lugar = chave_de_caminho(antigo);
      lugar_do_nome_.emplace(antigo.p, lugar);
      dono_do_lugar_.emplace(lugar, &antigo);
    }
  }

  bool atingem(const Arquivo& arquivo) const {
    const std::string lugar = chave_de_caminho(arquivo);
    for (auto [item, fim] = lugar_do_nome_.equal_range(arquivo.p); item != fim; ++item) {
      if (item->second != lugar) return true;
    }
    for (auto [item, fim] = dono_do_lugar_.equal_range(lugar); item != fim; ++item) {
      if (item->second->p != arquivo.p && item->second->h != arquivo.h) return true;
    }
    return false;
  }

 private:
  std::unordered_multimap<std::string_view, std::string> lugar_do_nome_;
  std::unordered_multimap<std::string, const Arquivo*> dono_do_lugar_;
};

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
  Paciencia paciencia;
  return salvar_instalado(pasta, InstaladoEmCurso(instalado), paciencia);
}

Resultado<> salvar_instalado(const Caminho& pasta, const InstaladoEmCurso& instalado, Paciencia& paciencia) {
  const Caminho definitivo = caminho_do_estado(pasta), temporario = definitivo + ".tmp";
  std::lock_guard guarda(trava_do_arquivo);
  if (auto gravado = gravar_arquivo(temporario, instalado.json()); !gravado) return gravado;
  return renomear(temporario, definitivo, paciencia);
}

bool arquivo_completo(const Caminho& pasta, const Arquivo& arquivo, const Instalado& instalado) {
  const auto registrado = instalado.arquivos.find(arquivo.p);
  return registrado != instalado.arquivos.end() && registrado->second == arquivo.h &&
         tamanho_do_arquivo(caminho_local(pasta, arquivo)) == arquivo.t;
}

std::vector<Arquivo> arquivos_faltando(const Caminho& pasta, const std::vector<Arquivo>& arquivos,
                                       const Instalado& instalado) {
  const Trocas trocas(instalado);
  std::vector<Arquivo> faltando;
  for (const Arquivo& arquivo : arquivos) {
    if (!arquivo_completo(pasta, arquivo, instalado) ||
        (trocas.atingem(arquivo) && resumo_do_arquivo(caminho_local(pasta, arquivo)) != arquivo.h))
      faltando.push_back(arquivo);
  }
  return faltando;
}

}  // namespace lunaveil
