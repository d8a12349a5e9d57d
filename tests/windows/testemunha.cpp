// Stands in for a setup program and for decoys. Each run adds a line, in UTF-16, to the file that
// TESTEMUNHA_DIARIO names: whether it could have replaced TESTEMUNHA_LANCADOR, and its own command line.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

HANDLE abrir(const wchar_t* variavel, DWORD acesso, DWORD criacao) {
  return CreateFileW(_wgetenv(variavel), acesso, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, criacao, 0,
                     nullptr);
}

}  // namespace

int main() {
  // The file of a running program can't be opened for writing.
  HANDLE lancador = abrir(L"TESTEMUNHA_LANCADOR", GENERIC_WRITE, OPEN_EXISTING);
  const bool livre = lancador != INVALID_HANDLE_VALUE && CloseHandle(lancador);

  const std::wstring linha = std::wstring(livre ? L"livre " : L"ocupado ") + GetCommandLineW() + L'\n';
  DWORD escritos = 0;
  return !WriteFile(abrir(L"TESTEMUNHA_DIARIO", FILE_APPEND_DATA, OPEN_ALWAYS), linha.data(),
                    static_cast<DWORD>(linha.size() * sizeof(wchar_t)), &escritos, nullptr);
}
