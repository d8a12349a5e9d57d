#include "base/codificacao.h"

#include "base/texto.h"
#include "base/unicode.h"

namespace lunaveil {
namespace {

void anexar_byte(std::string& saida, char byte, const char* digitos) {
  saida += digitos[static_cast<uint8_t>(byte) >> 4];
  saida += digitos[byte & 0xF];
}

}  // namespace

std::string codificar_percentual(std::string_view bytes, bool (*fica)(char)) {
  std::string saida;
  for (char byte : bytes) {
    saida += fica(byte) ? byte : '%';
    if (!fica(byte)) anexar_byte(saida, byte, "0123456789ABCDEF");
  }
  return saida;
}

std::string decodificar_percentual(std::string_view texto) {
  Bytes bytes;
  for (size_t i = 0; i < texto.size(); ++i) {
    const auto valor =
        texto[i] == '%' && i + 2 < texto.size() ? ler_digitos(texto.substr(i + 1, 2), 16) : std::nullopt;
    bytes += valor ? static_cast<char>(*valor) : texto[i];
    if (valor) i += 2;
  }
  return reparar_utf8(bytes);
}

void anexar_base64(std::string& saida, std::string_view bytes) {
  constexpr char ALFABETO[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const size_t inicio = saida.size();
  saida.resize(inicio + (bytes.size() + 2) / 3 * 4);
  char* destino = saida.data() + inicio;
  const auto byte = [&](size_t i) { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u; };
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t grupo = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    *destino++ = ALFABETO[grupo >> 18];
    *destino++ = ALFABETO[grupo >> 12 & 63];
    *destino++ = i + 1 < bytes.size() ? ALFABETO[grupo >> 6 & 63] : '=';
    *destino++ = i + 2 < bytes.size() ? ALFABETO[grupo & 63] : '=';
  }
}

std::string bytes_em_hexadecimal(std::string_view bytes) {
  std::string saida;
  for (char byte : bytes) anexar_byte(saida, byte, "0123456789abcdef");
  return saida;
}

}  // namespace lunaveil
