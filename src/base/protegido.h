#pragma once

#include <mutex>
#include <utility>

namespace lunaveil {

// A value that threads share, reachable only under its lock.
template <class T>
class Protegido {
 public:
  Protegido() = default;
  explicit Protegido(T valor) : valor_(std::move(valor)) {}

  template <class Passo>
  auto com(Passo passo) {
    std::lock_guard guarda(trava_);
    return passo(valor_);
  }

  T copiar() {
    return com([](const T& valor) { return valor; });
  }

  // The old value is destroyed after the lock is free again.
  void definir(T novo) {
    com([&](T& valor) { std::swap(valor, novo); });
  }

 private:
  std::mutex trava_;
  T valor_{};
};

}  // namespace lunaveil
