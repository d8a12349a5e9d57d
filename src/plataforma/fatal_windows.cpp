#include <windows.h>

#include <cstdlib>
#include <string>

#include "plataforma/fatal.h"

namespace lunaveil {

void escrever_linha_de_erro(std::string_view linha) {
  // Past the C runtime, which would turn the line feed into two bytes.
  const std::string completa = std::string(linha) + '\n';
  DWORD escritos = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), completa.data(), static_cast<DWORD>(completa.size()), &escritos,
            nullptr);
}

void parar_fatal(std::string_view mensagem, std::string_view causa) {
  escrever_linha_de_erro(std::string(mensagem).append(": ").append(causa));
  SetErrorMode(SEM_NOGPFAULTERRORBOX);
  RaiseFailFastException(nullptr, nullptr, FAIL_FAST_GENERATE_EXCEPTION_ADDRESS);
  std::abort();
}

}  // namespace lunaveil
