#include "plataforma/ambiente.h"
#include "plataforma/erro_do_sistema.h"
#include "plataforma/win32.h"

namespace lunaveil {

std::optional<std::string> ler_variavel(const char* nome) {
  const std::wstring nome_largo = largo(nome);
  bool ausente = false;
  const std::wstring valor = texto_do_sistema([&](wchar_t* destino, DWORD capacidade) {
    // The length is 0 for an empty value too: only the error code tells the two apart.
    SetLastError(ERROR_SUCCESS);
    const DWORD tamanho = GetEnvironmentVariableW(nome_largo.c_str(), destino, capacidade);
    ausente = GetLastError() == ERROR_ENVVAR_NOT_FOUND;
    return tamanho;
  });
  std::string texto = estreito(valor);
  if (ausente || largo(texto) != valor) return std::nullopt;
  return texto;
}

Caminho pasta_temporaria() {
  return estreito(
      texto_do_sistema([](wchar_t* destino, DWORD capacidade) { return GetTempPathW(capacidade, destino); }));
}

Resultado<Caminho> caminho_do_programa() {
  const std::wstring caminho = texto_do_sistema(
      [](wchar_t* destino, DWORD capacidade) { return GetModuleFileNameW(nullptr, destino, capacidade); });
  if (caminho.empty()) return ultimo_erro();
  return estreito(caminho);
}

}  // namespace lunaveil
