#include "plataforma/erro_do_sistema.h"
#include "plataforma/processos.h"
#include "plataforma/win32.h"

namespace lunaveil {
namespace {

// By its full path: a bare name is sought in the working folder too, which is often the downloads folder.
Resultado<> iniciar(decltype(GetSystemDirectoryW) obter_pasta, std::string_view nome,
                    std::string_view argumentos, DWORD opcoes) {
  const std::wstring pasta = texto_do_sistema(obter_pasta);
  if (pasta.empty()) return ultimo_erro();
  const std::wstring programa = largo(juntar(estreito(pasta), nome));
  std::wstring linha = L'"' + programa + L"\" " + largo(argumentos);
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION processo{};
  if (!CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, FALSE, opcoes, nullptr, nullptr,
                      &inicio, &processo)) {
    return ultimo_erro();
  }
  CloseHandle(processo.hThread);
  CloseHandle(processo.hProcess);
  return {};
}

// As one argument: the backslashes before a quotation mark, the closing one included, are doubled.
std::string entre_aspas(std::string_view argumento) {
  std::string saida = "\"";
  size_t barras = 0;
  for (char c : argumento) {
    if (c == '"') saida.append(barras + 1, '\\');
    barras = c == '\\' ? barras + 1 : 0;
    saida += c;
  }
  return saida.append(barras, '\\') + '"';
}

}  // namespace

void mostrar_pasta(const Caminho& pasta) {
  (void)iniciar(GetSystemWindowsDirectoryW, "explorer.exe", entre_aspas(pasta), 0);
}

Resultado<> iniciar_cmd_oculto(const std::string& argumento) {
  // Keeps the interpreter itself from seeking the commands that it runs in the working folder.
  SetEnvironmentVariableW(L"NoDefaultCurrentDirectoryInExePath", L"1");
  return iniciar(GetSystemDirectoryW, "cmd.exe", argumento, CREATE_NO_WINDOW);
}

}  // namespace lunaveil
