#include "plataforma/win32.h"

namespace lunaveil {

std::wstring largo(std::string_view texto) {
  const int tamanho = static_cast<int>(texto.size());
  std::wstring saida(texto.size(), L'\0');
  saida.resize(MultiByteToWideChar(CP_UTF8, 0, texto.data(), tamanho, saida.data(), tamanho));
  return saida;
}

std::string estreito(std::wstring_view texto) {
  const int tamanho = static_cast<int>(texto.size());
  std::string saida(texto.size() * 3, '\0');
  saida.resize(
      WideCharToMultiByte(CP_UTF8, 0, texto.data(), tamanho, saida.data(), tamanho * 3, nullptr, nullptr));
  return saida;
}

std::wstring caminho_longo(std::string_view caminho) {
  const std::wstring dado = largo(caminho);
  // The prefix switches off the system's own handling of '/', "." and relative paths, so that comes first.
  const std::wstring completo = texto_do_sistema([&](wchar_t* destino, DWORD capacidade) {
    return GetFullPathNameW(dado.c_str(), capacidade, destino, nullptr);
  });
  if (completo.empty()) return dado;
  if (completo.starts_with(LR"(\\?\)") || completo.starts_with(LR"(\\.\)")) return completo;
  if (completo.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + completo.substr(2);
  return LR"(\\?\)" + completo;
}

}  // namespace lunaveil
