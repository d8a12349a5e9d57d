/*
 * Turns the names in a manifest into paths below the game folder, after `conferir_nomes` has
 * refused the unsuitable ones. The check and the path functions get a file's name from the same
 * helper, so what was checked is what gets used. Partial downloads are named from the hash and `p`
 * instead, and have their own check.
 */
#include "atualizador/caminhos.h"

#include <algorithm>

#include "base/texto.h"
#include "base/unicode.h"

namespace lunaveil {
namespace {

constexpr std::string_view SEPARADORES = "/\\";
constexpr size_t BYTES_DO_RESUMO_NO_PARCIAL = 24;

const std::string& nome_de_instalacao(const Arquivo& arquivo) {
  return arquivo.u.starts_with("grf/") ? arquivo.p : arquivo.u;
}

// Windows drops the dots and blanks at the end of a name.
std::string_view como_o_windows_le(std::string_view parte) {
  // When nothing but dots and blanks is left, `npos + 1` wraps to 0 and the result is empty. That
  // is how ".." comes to be refused in `nome_simples`.
  return parte.substr(0, parte.find_last_not_of(". ") + 1);
}

// A device answers to its name in every folder, and with any extension.
bool nome_de_dispositivo(std::string_view parte) {
  // Cut at the first dot and then trimmed, so "NUL .tar.gz" gives "nul".
  const std::string radical = minusculas_ascii(como_o_windows_le(parte.substr(0, parte.find('.'))));
  if (radical.starts_with("com") || radical.starts_with("lpt")) {
    // "com1" is a device, "com10" and "com" are not. The superscript digits take two bytes in
    // UTF-8, so they are compared as strings.
    const std::string numero = radical.substr(3);
    return (numero.size() == 1 && digito_ascii(numero[0])) || numero == "¹" || numero == "²" || numero == "³";
  }
  constexpr std::string_view OUTROS[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
  return std::ranges::count(OUTROS, radical) > 0;
}

bool nome_simples(std::string_view parte) {
  // The explicit length 4 keeps the zero byte in the set; without it the view would end before
  // that byte.
  constexpr std::string_view PROIBIDOS("/\\:\0", 4);
  return !como_o_windows_le(parte).empty() && parte.find_first_of(PROIBIDOS) == parte.npos &&
         !nome_de_dispositivo(parte);
}

bool fica_na_mesma_pasta(std::string_view parte) { return parte.empty() || parte == "."; }

// An empty first part means a path from the root, as in "/a". Empty and "." parts are harmless
// further in, as in "a//./b", but the last part must be a real name.
bool nome_seguro(std::string_view nome) {
  const auto partes = dividir(nome, SEPARADORES);
  return !partes.front().empty() && nome_simples(partes.back()) &&
         std::ranges::all_of(partes,
                             [](auto parte) { return fica_na_mesma_pasta(parte) || nome_simples(parte); });
}

bool parcial_seguro(const Arquivo& arquivo) {
  const std::string nome = nome_parcial(arquivo);
  // True when the part of the hash that goes into the name is dots alone: "..." finds no other
  // character, and `npos` is above 24 too.
  const bool so_pontos = !arquivo.h.empty() && arquivo.h.find_first_not_of('.') >= BYTES_DO_RESUMO_NO_PARCIAL;
  return utf8_valido(nome) && nome_simples(nome) && !so_pontos;
}

// The 32-bit FNV-1a, but fed whole code points instead of bytes, so its results differ from the
// usual ones outside ASCII. The product wraps at 2^32 by design.
uint32_t fnv1a(std::u32string_view pontos) {
  uint32_t resumo = 2166136261;
  for (char32_t ponto : pontos) resumo = (resumo ^ ponto) * 16777619;
  return resumo;
}

}  // namespace

Resultado<> conferir_nomes(const Lista& lista) {
  const auto nome_invalido = [](std::string_view nome) {
    return Erro{"nome inválido na lista: " + texto_json(nome)};
  };
  for (const std::string& nome : lista.grfs) {
    if (!nome_seguro(nome)) return nome_invalido(nome);
  }
  for (const Arquivo& arquivo : lista.arquivos) {
    const std::string& nome = nome_de_instalacao(arquivo);
    if (!nome_seguro(nome)) return nome_invalido(nome);
    if (!parcial_seguro(arquivo)) return Erro{"hash inválido na lista: " + texto_json(nome)};
  }
  return {};
}

Caminho caminho_instalado(const Caminho& pasta, std::string_view nome) {
  std::string relativo(nome);
  std::ranges::replace_if(
      relativo, [](char c) { return SEPARADORES.find(c) != SEPARADORES.npos; }, SEPARADOR);
  return juntar(juntar(pasta, "arquivos"), relativo);
}

Caminho caminho_local(const Caminho& pasta, const Arquivo& arquivo) {
  return caminho_instalado(pasta, nome_de_instalacao(arquivo));
}

// Folds case, repeated separators, "." parts and trailing dots: "Data\\.\\Foo." and "data/foo"
// both give "/data/foo".
std::string chave_de_caminho(const Arquivo& arquivo) {
  std::string chave;
  for (std::string_view parte : dividir(nome_de_instalacao(arquivo), SEPARADORES)) {
    if (!fica_na_mesma_pasta(parte)) chave += '/' + minusculas(como_o_windows_le(parte));
  }
  return chave;
}

// The cut counts bytes and may split a character, which is why `parcial_seguro` tests the finished
// name for valid UTF-8.
std::string nome_parcial(const Arquivo& arquivo) {
  return arquivo.h.substr(0, BYTES_DO_RESUMO_NO_PARCIAL) + '-' +
         em_hexadecimal(fnv1a(pontos_de_codigo(arquivo.p)));
}

Caminho pasta_dos_parciais(const Caminho& pasta) { return juntar(pasta, ".baixando"); }

Caminho caminho_parcial(const Caminho& pasta, const Arquivo& arquivo) {
  return juntar(pasta_dos_parciais(pasta), nome_parcial(arquivo));
}

}  // namespace lunaveil
