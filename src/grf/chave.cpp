#include "grf/chave.h"

#include <algorithm>

#include "base/texto.h"
#include "base/unicode.h"

namespace lunaveil {

Bytes texto_em_bytes(std::string_view texto) {
  const std::u32string pontos = pontos_de_codigo(texto);
  if (std::ranges::any_of(pontos, [](char32_t ponto) { return ponto > 0xFF; })) return Bytes(texto);
  return Bytes(pontos.begin(), pontos.end());
}

Bytes normalizar_chave(std::string_view nome) {
  Bytes chave(nome);
  for (char& byte : chave) byte = byte == '/' ? '\\' : minuscula_ascii(byte);
  return chave;
}

}  // namespace lunaveil
