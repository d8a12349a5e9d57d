#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/protegido.h"
#include "grf/pacote.h"

namespace lunaveil {

// Where the installed game's entries are. Built whole and never changed, so it is read without a lock.
struct IndiceGrf {
  std::vector<PacoteGrf> pacotes;             // in lookup order
  std::unordered_map<Bytes, Caminho> soltos;  // by name key; the file need not exist
};

// Tries the name's key and then its variant with or without "data\", each among the loose files and then in
// every archive. Whatever can't be read in one place is sought in the next.
std::optional<Bytes> buscar_entrada(const IndiceGrf& indice, std::string_view nome);

// The slot through which the installer hands the current index to the server's threads.
class IndicePublicado {
 public:
  void publicar(IndiceGrf indice) { indice_.definir(std::make_shared<const IndiceGrf>(std::move(indice))); }
  void esvaziar() { indice_.definir(nullptr); }

  // Null while the slot is empty. A snapshot stays whole, its archives open, whatever the slot holds later.
  std::shared_ptr<const IndiceGrf> indice_atual() const { return indice_.copiar(); }

 private:
  // A plain lock: it is held only to copy or swap the pointer.
  mutable Protegido<std::shared_ptr<const IndiceGrf>> indice_;
};

}  // namespace lunaveil
