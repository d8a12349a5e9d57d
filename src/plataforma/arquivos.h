#pragma once

#include <chrono>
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

 protected:
  explicit ArquivoAberto(Descritor descritor) : descritor_(std::move(descritor)) {}
  Descritor descritor_;
};

// A file that is its holder's alone, in this process and among processes, until it is closed or the process
// ends: nobody else can reserve it, and `remover_pasta` leaves it.
class ArquivoReservado : public ArquivoAberto {
 public:
  // Creates a missing file. Fails at once, and changes nothing, when another has it.
  static Resultado<ArquivoReservado> abrir(const Caminho& caminho);

  // Nothing is buffered: what it took survives the end of the process. After a failure a first part of
  // `bytes` may be in the file.
  Resultado<> acrescentar(std::string_view bytes);
  Resultado<> esvaziar();

  // Like `renomear` and `remover_arquivo`, but never of another file that has taken this one's name.
  // Either is the last use of the file.
  Resultado<> mover(const Caminho& destino);
  void remover();

 private:
  ArquivoReservado(Descritor descritor, Caminho caminho)
      : ArquivoAberto(std::move(descritor)), caminho_(std::move(caminho)) {}
  Caminho caminho_;
};

Resultado<Bytes> ler_arquivo(const Caminho& caminho);
Resultado<> gravar_arquivo(const Caminho& caminho, std::string_view bytes);

// From the metadata alone, links followed. Nothing for a folder, or when it can't be told.
std::optional<uint64_t> tamanho_do_arquivo(const Caminho& caminho);

// Creates the missing parents too. An existing folder, and the empty path, are no error.
Resultado<> criar_pastas(const Caminho& pasta);
Resultado<> criar_pasta_de(const Caminho& arquivo);

// How long renames may still wait for a file that another program has open, as virus scanners do on Windows.
// Renames that share one wait no longer than that in all.
struct Paciencia {
  std::chrono::milliseconds resta{1500};
};

// In one step, replacing a file at `destino`.
Resultado<> renomear(const Caminho& origem, const Caminho& destino, Paciencia& paciencia);
Resultado<> renomear(const Caminho& origem, const Caminho& destino);

// Clean-up: failures are ignored. Links are removed, never followed.
void remover_arquivo(const Caminho& caminho);
void remover_pasta(const Caminho& pasta);

// `pasta` and the folders below it, as far as they hold no file and no link.
void remover_pastas_vazias(const Caminho& pasta);

}  // namespace lunaveil
