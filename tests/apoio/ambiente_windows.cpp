/*
 * Sets a test's variable as UTF-16, where a null pointer removes it.
 */
#include "apoio/apoio.h"
#include "plataforma/win32.h"

namespace lunaveil {

void Variavel::definir(const std::optional<std::string>& valor) const {
  // A lone surrogate is not valid Unicode.
  const std::wstring texto = valor == INVALIDA ? L"a\xD800" : largo(valor.value_or(""));
  SetEnvironmentVariableW(largo(nome_).c_str(), valor ? texto.c_str() : nullptr);
}

}  // namespace lunaveil
