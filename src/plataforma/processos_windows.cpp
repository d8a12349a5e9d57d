#include "plataforma/erro_do_sistema.h"
#include "plataforma/processos.h"
#include "plataforma/win32.h"

namespace lunaveil {
namespace {

Caminho na_pasta(decltype(GetSystemDirectoryW) obter_pasta, std::string_view nome) {
  return estreito(texto_do_sistema(obter_pasta)) + '\\' + std::string(nome);
}

Resultado<> iniciar(const Caminho& caminho, std::string_view argumentos, DWORD opcoes) {
  const std::wstring programa = largo(caminho);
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

// Quoted only where needed, as Explorer doesn't undo the doubling of backslashes before a quotation mark.
std::string como_um_argumento(std::string_view argumento) {
  if (!argumento.empty() && argumento.find_first_of(" \t,=\"") == argumento.npos)
    return std::string(argumento);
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
  (void)iniciar(na_pasta(GetSystemWindowsDirectoryW, "explorer.exe"), como_um_argumento(pasta), 0);
}

Caminho ferramenta_do_sistema(std::string_view nome) { return na_pasta(GetSystemDirectoryW, nome); }

Resultado<> iniciar_cmd_oculto(const std::string& argumento) {
  return iniciar(ferramenta_do_sistema("cmd.exe"), argumento, CREATE_NO_WINDOW);
}

}  // namespace lunaveil
