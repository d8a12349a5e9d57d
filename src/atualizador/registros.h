#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/escrita_json.h"
#include "base/resultado.h"

namespace lunaveil {

// One file of the game.
struct Arquivo {
  std::string p;   // its identity, and its install name when `u` begins with "grf/"
  std::string u;   // its path on the service
  uint64_t t = 0;  // its size in bytes
  std::string h;   // its SHA-256 in lower-case hexadecimal

  bool operator==(const Arquivo&) const = default;
};

// The manifest that the service publishes.
struct Lista {
  std::string versao;
  uint64_t total = 0;             // as stated: never compared with the files' sizes
  std::vector<std::string> grfs;  // the archives, in lookup order
  std::vector<Arquivo> arquivos;

  bool operator==(const Lista&) const = default;
};

// What is in the game folder. The default value means that nothing is.
struct Instalado {
  std::string versao;                                     // under which the game was last complete
  std::unordered_map<std::string, std::string> arquivos;  // `p` to `h` of every verified file
  std::optional<Lista> lista;                             // the manifest of `versao`

  bool operator==(const Instalado&) const = default;
};

// The files of the stored manifest; none without one.
std::span<const Arquivo> arquivos_anteriores(const Instalado& instalado);

// Each reads a whole JSON document. A record is an object of its fields or an array of their values.
Resultado<Lista> ler_lista(std::string_view documento);
Resultado<Instalado> ler_instalado(std::string_view documento);

// A record that gains one file at a time and is saved after each. Its JSON is mended in place: writing it
// anew every time would take longer than the saves themselves.
class InstaladoEmCurso {
 public:
  explicit InstaladoEmCurso(Instalado instalado);

  void registrar(const std::string& p, const std::string& h);

  // Takes out the entry of `p`, if it still holds `h`.
  void esquecer(const std::string& p, const std::string& h);

  const Instalado& registro() const { return registro_; }
  const Json& json() const { return json_; }

 private:
  void reescrever();

  Instalado registro_;
  Json json_;
  // Places in `json_`: where each file's hash begins, by `p`, and the brace that closes them all.
  std::unordered_map<std::string, size_t> inicio_do_hash_;
  size_t fim_dos_arquivos_ = 0;
};

uint64_t somar_tamanhos(const std::vector<Arquivo>& arquivos);

}  // namespace lunaveil
