#include "plataforma/erro_do_sistema.h"

#include "base/unicode.h"
#include "plataforma/win32.h"

namespace lunaveil {

Erro erro_do_sistema(int codigo) {
  wchar_t mensagem[2048];
  const DWORD tamanho = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                       static_cast<DWORD>(codigo), 0, mensagem, ARRAYSIZE(mensagem), nullptr);
  const std::string texto = tamanho > 0 ? aparar(estreito({mensagem, tamanho})) : "Unknown error";
  return {texto + " (os error " + std::to_string(codigo) + ")"};
}

Erro ultimo_erro() { return erro_do_sistema(static_cast<int>(GetLastError())); }

}  // namespace lunaveil
