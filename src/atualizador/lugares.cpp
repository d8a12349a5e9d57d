#include "atualizador/lugares.h"

#include <unordered_set>

#include "atualizador/caminhos.h"
#include "atualizador/releitura.h"

namespace lunaveil {

Lugares::Lugares(Caminho pasta, const Instalado& instalado, const Lista& lista,
                 const std::vector<Arquivo>& faltando)
    : pasta_(std::move(pasta)) {
  auto restantes = instalado.arquivos;
  const auto situar = [&](const Arquivo& arquivo) {
    const auto entrada = restantes.find(arquivo.p);
    if (entrada != restantes.end() && entrada->second == arquivo.h) restantes.erase(entrada);
  };
  std::unordered_set<std::string> faltam;
  for (const Arquivo& arquivo : faltando) faltam.insert(arquivo.p);
  for (const Arquivo& arquivo : lista.arquivos) {
    ocupados_.emplace(chave_de_caminho(arquivo), arquivo.h);
    if (!faltam.contains(arquivo.p)) situar(arquivo);
  }
  for (const Arquivo& antigo : arquivos_anteriores(instalado)) {
    const std::string chave = chave_de_caminho(antigo);
    anteriores_.emplace(chave, antigo);
    if (ocupados_.contains(chave) && ocupados_[chave] != antigo.h) desalojados_.emplace(antigo.p, antigo.h);
    situar(antigo);
  }
  for (const auto& [p, h] : restantes) sem_lugar_.emplace(h, p);
}

std::vector<Lugares::Entrada> Lugares::entradas_vencidas(const Arquivo& arquivo) const {
  std::vector<Entrada> vencidas;
  for (auto [item, fim] = anteriores_.equal_range(chave_de_caminho(arquivo)); item != fim; ++item) {
    const Arquivo& antigo = item->second;
    // The file's own entry is about to be replaced, and until then another size keeps it from counting.
    const bool inofensiva = antigo.p == arquivo.p && antigo.t != arquivo.t;
    if (antigo.h != arquivo.h && !inofensiva) vencidas.emplace_back(antigo.p, antigo.h);
  }
  if (sem_lugar_.empty()) return vencidas;
  // Only the bytes that are there can tell which of the others speak of this place.
  if (const auto h = resumo_do_arquivo(caminho_local(pasta_, arquivo)); h && h != arquivo.h) {
    for (auto [item, fim] = sem_lugar_.equal_range(*h); item != fim; ++item)
      vencidas.emplace_back(item->second, *h);
  }
  return vencidas;
}

bool Lugares::entrada_ambigua(const Arquivo& arquivo) const {
  return desalojados_.contains({arquivo.p, arquivo.h});
}

void Lugares::remover_antigo(const Arquivo& antigo) const {
  if (!ocupados_.contains(chave_de_caminho(antigo))) remover_arquivo(caminho_local(pasta_, antigo));
}

void Lugares::abrir_caminho(const Arquivo& arquivo) const {
  const std::string chave = chave_de_caminho(arquivo), dentro = chave + '/';
  for (size_t corte = 0; (corte = chave.find('/', corte + 1)) != chave.npos;) {
    for (auto [item, fim] = anteriores_.equal_range(chave.substr(0, corte)); item != fim; ++item)
      remover_antigo(item->second);
  }
  for (auto item = anteriores_.lower_bound(dentro);
       item != anteriores_.end() && item->first.starts_with(dentro); ++item)
    remover_antigo(item->second);
  remover_pastas_vazias(caminho_local(pasta_, arquivo));
}

}  // namespace lunaveil
