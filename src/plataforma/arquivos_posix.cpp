#include <fcntl.h>
#include <sys/file.h>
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

Resultado<> escrever(const Descritor& descritor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t escritos = write(fd(descritor), bytes.data(), bytes.size());
    if (escritos < 0 && errno != EINTR) return ultimo_erro();
    if (escritos > 0) bytes.remove_prefix(static_cast<size_t>(escritos));
  }
  return {};
}

Resultado<> conferir_nome(const Descritor& descritor, const Caminho& caminho) {
  struct stat aberto, com_o_nome;
  if (fstat(fd(descritor), &aberto) != 0 || stat(caminho.c_str(), &com_o_nome) != 0) return ultimo_erro();
  if (aberto.st_dev != com_o_nome.st_dev || aberto.st_ino != com_o_nome.st_ino)
    return erro_do_sistema(ENOENT);
  return {};
}

Resultado<Descritor> reservar(const Caminho& caminho, int modo) {
  auto descritor = abrir_descritor(caminho, modo);
  if (!descritor) return descritor;
  if (flock(fd(*descritor), LOCK_EX | LOCK_NB) != 0) return ultimo_erro();
  // Its last holder may have moved it away since we opened it.
  if (const auto nome = conferir_nome(*descritor, caminho); !nome) return nome.erro();
  return descritor;
}

void remover_arvore(const Caminho& caminho, bool com_arquivos) {
  namespace fs = std::filesystem;
  std::error_code erro;
  const fs::file_status tipo = fs::symlink_status(caminho, erro);
  if (fs::is_directory(tipo)) {
    for (fs::directory_iterator item(caminho, erro), fim; item != fim; item.increment(erro))
      remover_arvore(item->path(), com_arquivos);
    rmdir(caminho.c_str());
  } else if (com_arquivos && !fs::is_regular_file(tipo)) {
    remover_arquivo(caminho);
  } else if (com_arquivos) {
    if (const auto reserva = reservar(caminho, O_RDONLY)) remover_arquivo(caminho);
  }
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

Resultado<ArquivoReservado> ArquivoReservado::abrir(const Caminho& caminho) {
  auto descritor = reservar(caminho, O_RDWR | O_CREAT | O_APPEND);
  if (!descritor) return descritor.erro();
  return ArquivoReservado(std::move(*descritor), caminho);
}

Resultado<> ArquivoReservado::acrescentar(std::string_view bytes) { return escrever(descritor_, bytes); }

Resultado<> ArquivoReservado::esvaziar() {
  if (ftruncate(fd(descritor_), 0) != 0) return ultimo_erro();
  return {};
}

Resultado<> ArquivoReservado::mover(const Caminho& destino) {
  if (auto nome = conferir_nome(descritor_, caminho_); !nome) return nome;
  return renomear(caminho_, destino);
}

void ArquivoReservado::remover() {
  if (conferir_nome(descritor_, caminho_)) remover_arquivo(caminho_);
}

Resultado<> gravar_arquivo(const Caminho& caminho, std::string_view bytes) {
  const auto descritor = abrir_descritor(caminho, O_WRONLY | O_CREAT | O_TRUNC);
  if (!descritor) return descritor.erro();
  return escrever(*descritor, bytes);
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

Resultado<> renomear(const Caminho& origem, const Caminho& destino, Paciencia&) {
  if (std::rename(origem.c_str(), destino.c_str()) != 0) return ultimo_erro();
  return {};
}

void remover_arquivo(const Caminho& caminho) { unlink(caminho.c_str()); }

void remover_pasta(const Caminho& pasta) { remover_arvore(pasta, /*com_arquivos=*/true); }

void remover_pastas_vazias(const Caminho& pasta) { remover_arvore(pasta, /*com_arquivos=*/false); }

}  // namespace lunaveil
