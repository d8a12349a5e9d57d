#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "plataforma/arquivos.h"
#include "plataforma/erro_do_sistema.h"

namespace lunaveil {
namespace {

int fd(const Descritor& descritor) { return static_cast<int>(descritor.valor()); }

Resultado<Descritor> abrir_descritor(const Caminho& caminho, int modo) {
  const int aberto = open(caminho.c_str(), modo | O_CLOEXEC, 0666);
  if (aberto < 0) return ultimo_erro();
  return Descritor(aberto);
}

}  // namespace

const char SEPARADOR = '/';

Caminho juntar(std::string_view pasta, std::string_view nome) {
  return Caminho(pasta).append(pasta.empty() || pasta.ends_with('/') ? "" : "/").append(nome);
}

Descritor::~Descritor() {
  if (valor_ != NENHUM) close(fd(*this));
}

Resultado<ArquivoAberto> ArquivoAberto::abrir(const Caminho& caminho) {
  auto descritor = abrir_descritor(caminho, O_RDONLY);
  if (!descritor) return descritor.erro();
  struct stat dados;
  if (fstat(fd(*descritor), &dados) != 0) return ultimo_erro();
  if (S_ISDIR(dados.st_mode)) return erro_do_sistema(EISDIR);
  return ArquivoAberto(std::move(*descritor));
}

Resultado<size_t> ArquivoAberto::ler_em(uint64_t posicao, std::span<char> destino) const {
  // The system calls such a position invalid; to a reader it is one more place beyond the end.
  if (posicao > INT64_MAX - destino.size()) return size_t{0};
  const ssize_t lidos = pread(fd(descritor_), destino.data(), destino.size(), static_cast<off_t>(posicao));
  if (lidos < 0) return ultimo_erro();
  return static_cast<size_t>(lidos);
}

Resultado<uint64_t> ArquivoAberto::tamanho() const {
  struct stat dados;
  if (fstat(fd(descritor_), &dados) != 0) return ultimo_erro();
  return static_cast<uint64_t>(dados.st_size);
}

Resultado<ArquivoEmEscrita> ArquivoEmEscrita::abrir(const Caminho& caminho, Modo modo) {
  auto descritor =
      abrir_descritor(caminho, O_WRONLY | (modo == Modo::do_zero ? O_CREAT | O_TRUNC : O_APPEND));
  if (!descritor) return descritor.erro();
  return ArquivoEmEscrita(std::move(*descritor));
}

Resultado<> ArquivoEmEscrita::escrever(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t escritos = write(fd(descritor_), bytes.data(), bytes.size());
    if (escritos < 0 && errno != EINTR) return ultimo_erro();
    if (escritos > 0) bytes.remove_prefix(static_cast<size_t>(escritos));
  }
  return {};
}

std::optional<uint64_t> tamanho_do_arquivo(const Caminho& caminho) {
  struct stat dados;
  if (stat(caminho.c_str(), &dados) != 0 || S_ISDIR(dados.st_mode)) return std::nullopt;
  return dados.st_size;
}

Resultado<> criar_pastas(const Caminho& pasta) {
  std::error_code erro;
  if (!pasta.empty()) std::filesystem::create_directories(pasta, erro);
  if (erro) return erro_do_sistema(erro.value());
  return {};
}

Resultado<> renomear(const Caminho& origem, const Caminho& destino) {
  if (std::rename(origem.c_str(), destino.c_str()) != 0) return ultimo_erro();
  return {};
}

void remover_arquivo(const Caminho& caminho) { unlink(caminho.c_str()); }

void remover_pasta(const Caminho& pasta) {
  std::error_code ignorado;
  std::filesystem::remove_all(pasta, ignorado);
}

}  // namespace lunaveil
