#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lunaveil {

// A running SHA-256 digest.
class Sha256 {
 public:
  Sha256();

  void acrescentar(std::string_view bytes);

  // The digest as 64 lower-case hexadecimal digits. Nothing may be added afterwards.
  std::string terminar();

 private:
  struct Liberar {
    void operator()(void* contexto) const;
  };
  static constexpr size_t BYTES_DO_RESUMO = 32;

  std::unique_ptr<void, Liberar> contexto_;
};

}  // namespace lunaveil
