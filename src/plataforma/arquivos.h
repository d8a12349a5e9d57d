#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/bytes.h"
#include "base/resultado.h"

// Failures carry the system's message, followed by " (os error <code>)".
namespace lunaveil {

// In UTF-8 on every system.
using Caminho = std::string;

extern const char SEPARADOR;

// Puts a separator between the two where the system's rule asks for one.
Caminho juntar(std::string_view pasta, std::string_view nome);

// Owns a file descriptor or a Win32 handle.
class Descritor {
 public:
  explicit Descritor(intptr_t valor) : valor_(valor) {}
  Descritor(Descritor&& outro) noexcept : valor_(std::exchange(outro.valor_, NENHUM)) {}
  ~Descritor();

  intptr_t valor() const { return valor_; }

 private:
  static constexpr intptr_t NENHUM = -1;
  intptr_t valor_;
};

// An open file, read by position only, so any number of threads may share it.
// Others may write, rename or delete the file while it is open.
class ArquivoAberto {
 public:
  static Resultado<ArquivoAberto> abrir(const Caminho& caminho);

  // Fewer bytes than asked is no error; 0 means the end of the file.
  Resultado<size_t> ler_em(uint64_t posicao, std::span<char> destino) const;

  Resultado<uint64_t> tamanho() const;

 private:
  explicit ArquivoAberto(Descritor descritor) : descritor_(std::move(descritor)) {}
  Descritor descritor_;
};

// A file being written. Nothing is buffered: what `escrever` took survives the end of the process.
class ArquivoEmEscrita {
 public:
  enum class Modo {
    do_zero,   // created, or emptied
    ao_final,  // appended to; never created
  };

  static Resultado<ArquivoEmEscrita> abrir(const Caminho& caminho, Modo modo);

  // Writes all of `bytes`; after a failure a first part of them may be in the file.
  Resultado<> escrever(std::string_view bytes);

 private:
  explicit ArquivoEmEscrita(Descritor descritor) : descritor_(std::move(descritor)) {}
  Descritor descritor_;
};

Resultado<Bytes> ler_arquivo(const Caminho& caminho);
Resultado<> gravar_arquivo(const Caminho& caminho, std::string_view bytes);

// From the metadata alone, links followed. Nothing for a folder, or when it can't be told.
std::optional<uint64_t> tamanho_do_arquivo(const Caminho& caminho);

// Creates the missing parents too. An existing folder, and the empty path, are no error.
Resultado<> criar_pastas(const Caminho& pasta);
Resultado<> criar_pasta_de(const Caminho& arquivo);

// In one step, replacing a file at `destino`.
Resultado<> renomear(const Caminho& origem, const Caminho& destino);

// Clean-up: failures are ignored. Links are removed, never followed.
void remover_arquivo(const Caminho& caminho);
void remover_pasta(const Caminho& pasta);

}  // namespace lunaveil
