#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <optional>
#include <string_view>

#include "base/dono.h"

namespace lunaveil {

// A regular expression over bytes that ignores the case of ASCII letters alone. For one thread at a time.
class Padrao {
 public:
  // Nothing for bad syntax, a limit exceeded or a character outside ASCII written as itself.
  static std::optional<Padrao> compilar(std::string_view texto);

  // Whether it matches anywhere in `nome`. Nothing when finding out would take too long.
  std::optional<bool> casa(std::string_view nome);

 private:
  Padrao() = default;

  Dono<pcre2_code*, pcre2_code_free> codigo_;
  Dono<pcre2_match_data*, pcre2_match_data_free> achado_;
  Dono<pcre2_jit_stack*, pcre2_jit_stack_free> pilha_;
  Dono<pcre2_match_context*, pcre2_match_context_free> limites_;
};

}  // namespace lunaveil
