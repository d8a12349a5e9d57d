#include "base/texto.h"

#include <algorithm>
#include <charconv>

namespace lunaveil {

std::string minusculas_ascii(std::string_view texto) {
  std::string saida(texto);
  std::ranges::transform(saida, saida.begin(), minuscula_ascii);
  return saida;
}

std::vector<std::string_view> dividir(std::string_view texto, std::string_view separadores) {
  std::vector<std::string_view> pedacos;
  for (;;) {
    const size_t corte = texto.find_first_of(separadores);
    pedacos.push_back(texto.substr(0, corte));
    if (corte == texto.npos) return pedacos;
    texto.remove_prefix(corte + 1);
  }
}

std::string substituir(std::string_view texto, std::string_view velho, std::string_view novo) {
  std::string saida;
  for (size_t achado; (achado = texto.find(velho)) != texto.npos;) {
    saida.append(texto.substr(0, achado)).append(novo);
    texto.remove_prefix(achado + velho.size());
  }
  return saida.append(texto);
}

std::optional<uint64_t> ler_digitos(std::string_view texto, int base) {
  uint64_t numero = 0;
  const char* fim = texto.data() + texto.size();
  const auto [parada, erro] = std::from_chars(texto.data(), fim, numero, base);
  if (erro != std::errc{} || parada != fim) return std::nullopt;
  return numero;
}

std::optional<uint64_t> ler_natural(std::string_view texto) {
  return ler_digitos(texto.substr(texto.starts_with('+') ? 1 : 0));
}

std::string em_hexadecimal(uint64_t numero) {
  char digitos[16];
  return {digitos, std::to_chars(digitos, std::end(digitos), numero, 16).ptr};
}

}  // namespace lunaveil
