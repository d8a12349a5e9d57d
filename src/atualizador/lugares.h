#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "atualizador/registros.h"
#include "plataforma/arquivos.h"

namespace lunaveil {

// What a run finds at the places where it installs its files. Any number of threads may share it.
class Lugares {
 public:
  // Of the record: a `p` and its `h`.
  using Entrada = std::pair<std::string, std::string>;

  // `instalado` and `faltando` as they are when the run starts.
  Lugares(Caminho pasta, const Instalado& instalado, const Lista& lista,
          const std::vector<Arquivo>& faltando);

  // The entries that would vouch for the wrong bytes with `arquivo` in place.
  std::vector<Entrada> entradas_vencidas(const Arquivo& arquivo) const;

  // Whether the file's entry would also speak for its place in the previous manifest, which another file
  // takes. Such an entry can be recorded only together with the new manifest.
  bool entrada_ambigua(const Arquivo& arquivo) const;

  // Removes a file of the previous manifest, unless its place now belongs to the new one, as when an entry is
  // renamed.
  void remover_antigo(const Arquivo& antigo) const;

  // Removes the previous manifest's dropped files that stand where `arquivo` needs a folder, or in a folder
  // that stands where it goes, and that folder if no file is left in it.
  void abrir_caminho(const Arquivo& arquivo) const;

 private:
  Caminho pasta_;
  // By `chave_de_caminho`: the files of the previous manifest, and the hashes of the new one.
  std::multimap<std::string, Arquivo> anteriores_;
  std::unordered_map<std::string, std::string> ocupados_;
  // The previous manifest's files at whose place the new one has other bytes.
  std::set<Entrada> desalojados_;
  // `h` to `p` of the entries whose place neither manifest tells, such as those of an interrupted update.
  std::multimap<std::string, std::string> sem_lugar_;
};

}  // namespace lunaveil
