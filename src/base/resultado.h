#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lunaveil {

// An expected failure, as the text that the player will read.
struct Erro {
  std::string texto;
};

// A value or an `Erro`. `Resultado<>` is for operations without a value: `return {};` is success.
template <class T = std::monostate>
class [[nodiscard]] Resultado {
 public:
  Resultado() = default;
  Resultado(T valor) : conteudo_(std::move(valor)) {}
  Resultado(Erro erro) : conteudo_(std::move(erro)) {}

  explicit operator bool() const { return conteudo_.index() == 0; }

  T& operator*() { return std::get<0>(conteudo_); }
  const T& operator*() const { return std::get<0>(conteudo_); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  const Erro& erro() const { return std::get<1>(conteudo_); }

 private:
  std::variant<T, Erro> conteudo_;
};

}  // namespace lunaveil
