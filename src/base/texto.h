#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunaveil {

constexpr bool digito_ascii(char c) { return c >= '0' && c <= '9'; }
constexpr char minuscula_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }
constexpr bool letra_ascii(char c) { return minuscula_ascii(c) >= 'a' && minuscula_ascii(c) <= 'z'; }
constexpr bool alfanumerico_ascii(char c) { return letra_ascii(c) || digito_ascii(c); }
constexpr bool fora_do_ascii(char c) { return static_cast<uint8_t>(c) > 0x7F; }

std::string minusculas_ascii(std::string_view texto);

// The pieces between any of the `separadores`, empty ones included: never an empty list.
std::vector<std::string_view> dividir(std::string_view texto, std::string_view separadores);

// Replaces every occurrence, found from left to right without overlapping.
std::string substituir(std::string_view texto, std::string_view velho, std::string_view novo);

// Digits of `base` and nothing else, whose value fits.
std::optional<uint64_t> ler_digitos(std::string_view texto, int base = 10);

// Decimal digits after one optional '+'.
std::optional<uint64_t> ler_natural(std::string_view texto);

// Lower case, without leading zeros.
std::string em_hexadecimal(uint64_t numero);

}  // namespace lunaveil
