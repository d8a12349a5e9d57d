#include "base/unicode.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace lunaveil {
namespace {

constexpr char32_t SUBSTITUTO = 0xFFFD;

// Takes one character off the front. Of an invalid sequence it takes the longest part that could have begun
// a character, so that replacement characters are counted as browsers count them.
std::optional<char32_t> tirar_ponto(std::string_view& bytes) {
  const auto primeiro = static_cast<uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  if (primeiro < 0x80) return primeiro;
  if (primeiro < 0xC2 || primeiro > 0xF4) return std::nullopt;

  const int seguintes = primeiro < 0xE0 ? 1 : primeiro < 0xF0 ? 2 : 3;
  // The second byte's range rules out overlong forms, surrogates and values above U+10FFFF.
  uint8_t minimo = primeiro == 0xE0 ? 0xA0 : primeiro == 0xF0 ? 0x90 : 0x80;
  uint8_t maximo = primeiro == 0xED ? 0x9F : primeiro == 0xF4 ? 0x8F : 0xBF;
  char32_t ponto = primeiro & (0x3F >> seguintes);
  for (int i = 0; i < seguintes; ++i, minimo = 0x80, maximo = 0xBF) {
    if (bytes.empty()) return std::nullopt;
    const auto byte = static_cast<uint8_t>(bytes.front());
    if (byte < minimo || byte > maximo) return std::nullopt;
    ponto = ponto << 6 | (byte & 0x3F);
    bytes.remove_prefix(1);
  }
  return ponto;
}

std::string em_utf8(std::u32string_view pontos) {
  std::string texto;
  for (char32_t ponto : pontos) anexar_utf8(texto, ponto);
  return texto;
}

utf8proc_category_t categoria(char32_t ponto) { return utf8proc_category(static_cast<int32_t>(ponto)); }

// Unicode's property Case_Ignorable.
bool ignoravel(char32_t ponto) {
  constexpr std::u32string_view MEIO_DE_PALAVRA =
      U"'.:\u00B7\u0387\u055F\u05F4\u2018\u2019\u2024\u2027\uFE13\uFE52\uFE55\uFF07\uFF0E\uFF1A";
  switch (categoria(ponto)) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_SK: return true;
    default: return MEIO_DE_PALAVRA.find(ponto) != MEIO_DE_PALAVRA.npos;
  }
}

// Whether the first character of the range that is not ignorable has the property Cased.
bool comeca_com_caixa(auto inicio, auto fim) {
  const auto achado = std::find_if_not(inicio, fim, ignoravel);
  if (achado == fim) return false;
  const auto ponto = static_cast<int32_t>(*achado);
  return categoria(*achado) == UTF8PROC_CATEGORY_LU || categoria(*achado) == UTF8PROC_CATEGORY_LL ||
         utf8proc_tolower(ponto) != utf8proc_toupper(ponto) || ponto == U'ª' || ponto == U'º';
}

}  // namespace

bool utf8_valido(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!tirar_ponto(bytes)) return false;
  }
  return true;
}

std::u32string pontos_de_codigo(std::string_view bytes) {
  std::u32string pontos;
  pontos.reserve(bytes.size());
  while (!bytes.empty()) pontos += tirar_ponto(bytes).value_or(SUBSTITUTO);
  return pontos;
}

std::string reparar_utf8(std::string_view bytes) {
  return utf8_valido(bytes) ? std::string(bytes) : em_utf8(pontos_de_codigo(bytes));
}

void anexar_utf8(std::string& texto, char32_t ponto) {
  uint8_t bytes[4];
  texto.append(bytes, bytes + utf8proc_encode_char(static_cast<int32_t>(ponto), bytes));
}

std::string minusculas(std::string_view texto) {
  const std::u32string pontos = pontos_de_codigo(texto);
  std::string saida;
  for (auto ponto = pontos.begin(); ponto != pontos.end(); ++ponto) {
    // utf8proc has the simple mapping alone, which differs from the full one in these two places.
    if (*ponto == U'İ') {
      saida += "i\u0307";
    } else if (*ponto == U'Σ' && comeca_com_caixa(std::make_reverse_iterator(ponto), pontos.rend()) &&
               !comeca_com_caixa(ponto + 1, pontos.end())) {
      saida += "ς";
    } else {
      anexar_utf8(saida, static_cast<char32_t>(utf8proc_tolower(static_cast<int32_t>(*ponto))));
    }
  }
  return saida;
}

std::string aparar(std::string_view texto) {
  constexpr std::u32string_view BRANCOS =
      U"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A"
      U"\u2028\u2029\u202F\u205F\u3000";
  std::u32string pontos = pontos_de_codigo(texto);
  pontos.erase(pontos.find_last_not_of(BRANCOS) + 1);
  pontos.erase(0, pontos.find_first_not_of(BRANCOS));
  return em_utf8(pontos);
}

}  // namespace lunaveil
