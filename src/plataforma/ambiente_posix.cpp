#include <cstdlib>
#include <filesystem>

#include "base/unicode.h"
#include "plataforma/ambiente.h"
#include "plataforma/erro_do_sistema.h"

namespace lunaveil {

std::optional<std::string> ler_variavel(const char* nome) {
  const char* valor = std::getenv(nome);
  if (!valor || !utf8_valido(valor)) return std::nullopt;
  return valor;
}

Caminho pasta_temporaria() { return ler_variavel("TMPDIR").value_or("/tmp"); }

Resultado<Caminho> caminho_do_programa() {
  std::error_code erro;
  const auto caminho = std::filesystem::read_symlink("/proc/self/exe", erro);
  if (erro) return erro_do_sistema(erro.value());
  return caminho.string();
}

}  // namespace lunaveil
