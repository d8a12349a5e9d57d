#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "plataforma/arquivos.h"

namespace lunaveil {

using namespace std::literals;
using namespace ::testing;

// The error's text, or "ok".
template <class T>
std::string desfecho(const Resultado<T>& resultado) {
  return resultado ? "ok" : resultado.erro().texto;
}

// Polls for a long while, so that a busy machine is no failure.
[[nodiscard]] bool esperar(const std::function<bool()>& condicao);

// Bytes that don't repeat in any short period.
Bytes ruido(size_t tamanho, uint32_t semente = 1);

std::string sha256(std::string_view bytes);

// The system's error text with nothing before it.
MATCHER(ErroDoSistema, "is the system's error text") {
  return Matches(AllOf(HasSubstr(" (os error "), EndsWith(")"), Not(HasSubstr(": ")), Not(HasSubstr("\n"))))(
      arg);
}

// A new folder whose name has a blank and an accent, removed with all that it holds.
class PastaTemporaria {
 public:
  PastaTemporaria();
  PastaTemporaria(const PastaTemporaria&) = delete;
  ~PastaTemporaria() { remover_pasta(caminho_); }

  const Caminho& caminho() const { return caminho_; }

  // Names are relative to the folder and use '/'.
  Caminho operator/(std::string_view nome) const;
  Caminho gravar(std::string_view nome, std::string_view bytes) const;
  std::optional<Bytes> ler(std::string_view nome) const;

  // Every file below `nome` with its bytes, read without the code under test.
  std::map<std::string, Bytes> arvore(std::string_view nome) const;

 private:
  Caminho caminho_;
};

// Sets, or with nothing unsets, an environment variable for as long as it lives.
class Variavel {
 public:
  // Stands for a value that is not valid Unicode, whose form depends on the system.
  static constexpr char INVALIDA[] = "\xFF";

  Variavel(const char* nome, const std::optional<std::string>& valor);
  Variavel(const Variavel&) = delete;
  ~Variavel() { definir(anterior_); }

 private:
  void definir(const std::optional<std::string>& valor) const;

  const char* nome_;
  std::optional<std::string> anterior_;
};

}  // namespace lunaveil
