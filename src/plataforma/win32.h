#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// What the Windows sources share: the passage between our UTF-8 and the wide calls.
namespace lunaveil {

std::wstring largo(std::string_view texto);

// An unpaired surrogate becomes U+FFFD.
std::string estreito(std::wstring_view texto);

// Absolute and in the "\\?\" form, which lifts the limit of 260 characters.
std::wstring caminho_longo(std::string_view caminho);

// Runs `chamada(destino, capacidade)`, one of the calls that give the length written, or no less than the
// capacity when that is too small. Empty when it fails.
std::wstring texto_do_sistema(auto chamada) {
  for (std::wstring texto(MAX_PATH, L'\0');; texto.resize(texto.size() * 2)) {
    const DWORD tamanho = chamada(texto.data(), static_cast<DWORD>(texto.size()));
    if (tamanho < texto.size()) return texto.substr(0, tamanho);
  }
}

}  // namespace lunaveil
