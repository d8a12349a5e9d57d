/*
 * Supplies tests with a polling wait, repeatable bytes, a hash, a scratch folder and a scoped
 * environment variable. The folder turns relative names into full paths in one operator, which its
 * writing, reading and listing all go through. Failures while preparing files are reported as test
 * expectations, and the test runs on.
 */
#include "apoio/apoio.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "base/texto.h"
#include "plataforma/ambiente.h"
#include "plataforma/sha256.h"

namespace lunaveil {

bool esperar(const std::function<bool()>& condicao) {
  const auto limite = std::chrono::steady_clock::now() + 60s;
  while (!condicao()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

Bytes ruido(size_t tamanho, uint32_t semente) {
  Bytes bytes(tamanho, '\0');
  // The same seed gives the same bytes; seed 1 starts with 0x3C. The top byte is taken because the
  // low bits of such a generator repeat after a few steps.
  for (char& byte : bytes) byte = static_cast<char>((semente = semente * 1664525 + 1013904223) >> 24);
  return bytes;
}

std::string sha256(std::string_view bytes) {
  Sha256 resumo;
  resumo.acrescentar(bytes);
  return resumo.terminar();
}

PastaTemporaria::PastaTemporaria()
    : caminho_(juntar(pasta_temporaria(), "lunaveil joão " + em_hexadecimal(std::random_device()()))) {
  EXPECT_EQ(desfecho(criar_pastas(caminho_)), "ok");
}

Caminho PastaTemporaria::operator/(std::string_view nome) const {
  return juntar(caminho_, substituir(nome, "/", {&SEPARADOR, 1}));
}

Caminho PastaTemporaria::gravar(std::string_view nome, std::string_view bytes) const {
  EXPECT_EQ(desfecho(criar_pasta_de(*this / nome)), "ok");
  EXPECT_EQ(desfecho(gravar_arquivo(*this / nome, bytes)), "ok");
  return *this / nome;
}

std::optional<Bytes> PastaTemporaria::ler(std::string_view nome) const {
  const auto bytes = ler_arquivo(*this / nome);
  return bytes ? std::optional(*bytes) : std::nullopt;
}

std::map<std::string, Bytes> PastaTemporaria::arvore(std::string_view nome) const {
  namespace fs = std::filesystem;
  const Caminho texto = *this / nome;
  // Going through u8string marks the text as UTF-8; a plain string would be read in the code page
  // on Windows and spoil the accent.
  const fs::path raiz(std::u8string(texto.begin(), texto.end()));
  std::map<std::string, Bytes> arquivos;
  std::error_code ausente;
  // With the error code, a folder that can't be opened gives an empty map instead of an exception.
  for (const auto& item : fs::recursive_directory_iterator(raiz, ausente)) {
    if (!item.is_regular_file()) continue;
    const std::u8string relativo = item.path().lexically_relative(raiz).generic_u8string();
    std::ostringstream bytes;
    bytes << std::ifstream(item.path(), std::ios::binary).rdbuf();
    arquivos[{relativo.begin(), relativo.end()}] = bytes.str();
  }
  return arquivos;
}

Variavel::Variavel(const char* nome, const std::optional<std::string>& valor)
    : nome_(nome), anterior_(ler_variavel(nome)) {
  // The old value is already in `anterior_` by now, for the destructor to put back.
  definir(valor);
}

}  // namespace lunaveil
