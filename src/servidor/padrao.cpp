/*
 * Compiles a regular expression once, then tries it on one name after another under fixed limits
 * on steps and memory. Compiling also prepares the match block, the limits and the JIT stack,
 * which every later trial on the same object reuses.
 */
#include "servidor/padrao.h"

#include <algorithm>

#include "base/texto.h"

namespace lunaveil {
namespace {

constexpr uint32_t MAIOR_ANINHAMENTO = 250;
constexpr uint32_t MAXIMO_DE_PASSOS_POR_NOME = 1'000'000;
constexpr uint32_t MEMORIA_INICIAL_KIB = 32, MEMORIA_MAXIMA_KIB = 2048;
// `$` matches only at the very end, not before a final newline. A pattern can't switch to UTF mode
// with (*UTF), so names stay plain bytes.
constexpr uint32_t OPCOES = PCRE2_CASELESS | PCRE2_DOLLAR_ENDONLY | PCRE2_NEVER_UTF | PCRE2_NEVER_UCP;

PCRE2_SPTR bytes_de(std::string_view texto) { return reinterpret_cast<PCRE2_SPTR>(texto.data()); }

}  // namespace

std::optional<Padrao> Padrao::compilar(std::string_view texto) {
  if (std::ranges::any_of(texto, fora_do_ascii)) return std::nullopt;
  const Dono<pcre2_compile_context*, pcre2_compile_context_free> regras(
      pcre2_compile_context_create(nullptr));
  if (!regras) return std::nullopt;
  pcre2_set_newline(regras.get(), PCRE2_NEWLINE_LF);
  pcre2_set_parens_nest_limit(regras.get(), MAIOR_ANINHAMENTO);

  Padrao padrao;
  int erro = 0;
  size_t onde = 0;
  padrao.codigo_.reset(pcre2_compile(bytes_de(texto), texto.size(), OPCOES, &erro, &onde, regras.get()));
  padrao.achado_.reset(pcre2_match_data_create(1, nullptr));
  padrao.limites_.reset(pcre2_match_context_create(nullptr));
  if (!padrao.codigo_ || !padrao.achado_ || !padrao.limites_) return std::nullopt;
  pcre2_set_match_limit(padrao.limites_.get(), MAXIMO_DE_PASSOS_POR_NOME);
  pcre2_set_heap_limit(padrao.limites_.get(), MEMORIA_MAXIMA_KIB);

  // Where the JIT is not to be had, matching falls back to the interpreter by itself.
  pcre2_jit_compile(padrao.codigo_.get(), PCRE2_JIT_COMPLETE);
  padrao.pilha_.reset(pcre2_jit_stack_create(MEMORIA_INICIAL_KIB * 1024, MEMORIA_MAXIMA_KIB * 1024, nullptr));
  // The context only refers to the stack, so `pilha_` has to live as long as matching goes on. If
  // its creation failed, the null leaves JIT code on its small default stack.
  pcre2_jit_stack_assign(padrao.limites_.get(), nullptr, padrao.pilha_.get());
  return padrao;
}

std::optional<bool> Padrao::casa(std::string_view nome) {
  const int resultado =
      pcre2_match(codigo_.get(), bytes_de(nome), nome.size(), 0, 0, achado_.get(), limites_.get());
  if (resultado < 0 && resultado != PCRE2_ERROR_NOMATCH) return std::nullopt;
  // Zero is a match too: `achado_` has room for one pair of offsets, so (a)b on "ab" gives 0 for
  // want of room for the group.
  return resultado >= 0;
}

}  // namespace lunaveil
