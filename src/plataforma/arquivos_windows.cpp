#include <algorithm>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include "base/dono.h"
#include "plataforma/arquivos.h"
#include "plataforma/erro_do_sistema.h"
#include "plataforma/win32.h"

namespace lunaveil {
namespace {

constexpr DWORD PARTILHA_TOTAL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr size_t MAXIMO_POR_CHAMADA = 1 << 30;
constexpr std::chrono::milliseconds PASSO_DA_ESPERA{50};

HANDLE handle(const Descritor& descritor) { return reinterpret_cast<HANDLE>(descritor.valor()); }

DWORD parcela(size_t bytes) { return static_cast<DWORD>(std::min(bytes, MAXIMO_POR_CHAMADA)); }

Resultado<Descritor> abrir_descritor(const Caminho& caminho, DWORD acesso, DWORD partilha, DWORD criacao) {
  const std::wstring longo = caminho_longo(caminho);
  HANDLE aberto = CreateFileW(longo.c_str(), acesso, partilha, nullptr, criacao, 0, nullptr);
  if (aberto == INVALID_HANDLE_VALUE) return ultimo_erro();
  return Descritor(reinterpret_cast<intptr_t>(aberto));
}

Resultado<uint64_t> tamanho_de(const Descritor& descritor) {
  LARGE_INTEGER tamanho;
  if (!GetFileSizeEx(handle(descritor), &tamanho)) return ultimo_erro();
  return static_cast<uint64_t>(tamanho.QuadPart);
}

Resultado<> escrever_no_fim(const Descritor& descritor, std::string_view bytes) {
  for (DWORD escritos = 0; !bytes.empty(); bytes.remove_prefix(escritos)) {
    OVERLAPPED no_fim{};
    no_fim.Offset = no_fim.OffsetHigh = MAXDWORD;
    if (!WriteFile(handle(descritor), bytes.data(), parcela(bytes.size()), &escritos, &no_fim))
      return ultimo_erro();
  }
  return {};
}

bool existe_pasta(const std::wstring& caminho) {
  const DWORD atributos = GetFileAttributesW(caminho.c_str());
  return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY);
}

// Repeats `tentar`, a rename to `destino`, while it is refused as it would be for an open file.
Resultado<> insistir(const std::wstring& destino, Paciencia& paciencia, auto tentar) {
  while (!tentar()) {
    const DWORD erro = GetLastError();
    const bool pode_passar =
        erro == ERROR_SHARING_VIOLATION || (erro == ERROR_ACCESS_DENIED && !existe_pasta(destino));
    if (!pode_passar || paciencia.resta < PASSO_DA_ESPERA) return erro_do_sistema(static_cast<int>(erro));
    std::this_thread::sleep_for(PASSO_DA_ESPERA);
    paciencia.resta -= PASSO_DA_ESPERA;
  }
  return {};
}

// Gives the system's error code.
DWORD criar_uma_pasta(const std::wstring& pasta) {
  if (CreateDirectoryW(pasta.c_str(), nullptr)) return ERROR_SUCCESS;
  const DWORD erro = GetLastError();
  return existe_pasta(pasta) ? ERROR_SUCCESS : erro;
}

DWORD criar_com_as_maes(const std::wstring& pasta) {
  const DWORD erro = criar_uma_pasta(pasta);
  const size_t corte = pasta.rfind(L'\\');
  if (erro != ERROR_PATH_NOT_FOUND || corte == pasta.npos) return erro;
  return criar_com_as_maes(pasta.substr(0, corte)) == ERROR_SUCCESS ? criar_uma_pasta(pasta) : erro;
}

void remover_arvore(const std::wstring& caminho, bool com_arquivos) {
  const DWORD atributos = GetFileAttributesW(caminho.c_str());
  if (atributos == INVALID_FILE_ATTRIBUTES) return;
  if (!(atributos & FILE_ATTRIBUTE_DIRECTORY)) {
    if (com_arquivos) DeleteFileW(caminho.c_str());
    return;
  }
  const bool ligacao = atributos & FILE_ATTRIBUTE_REPARSE_POINT;
  if (ligacao && !com_arquivos) return;
  WIN32_FIND_DATAW item;
  HANDLE primeiro = ligacao ? INVALID_HANDLE_VALUE : FindFirstFileW((caminho + L"\\*").c_str(), &item);
  if (primeiro != INVALID_HANDLE_VALUE) {
    const Dono<HANDLE, FindClose> busca(primeiro);
    do {
      const std::wstring nome = item.cFileName;
      if (nome != L"." && nome != L"..") remover_arvore(caminho + L'\\' + nome, com_arquivos);
    } while (FindNextFileW(busca.get(), &item));
  }
  RemoveDirectoryW(caminho.c_str());
}

}  // namespace

const char SEPARADOR = '\\';

Caminho juntar(std::string_view pasta, std::string_view nome) {
  const bool so_unidade = pasta.size() == 2 && pasta[1] == ':';
  const bool direto = pasta.empty() || pasta.ends_with('\\') || pasta.ends_with('/') || so_unidade;
  return Caminho(pasta).append(direto ? "" : "\\").append(nome);
}

Descritor::~Descritor() {
  if (valor_ != NENHUM) CloseHandle(handle(*this));
}

Resultado<ArquivoAberto> ArquivoAberto::abrir(const Caminho& caminho) {
  auto descritor = abrir_descritor(caminho, GENERIC_READ, PARTILHA_TOTAL, OPEN_EXISTING);
  if (!descritor) return descritor.erro();
  return ArquivoAberto(std::move(*descritor));
}

Resultado<size_t> ArquivoAberto::ler_em(uint64_t posicao, std::span<char> destino) const {
  // To the system these positions are negative, and some of them mean "the file's current position".
  if (posicao > INT64_MAX - destino.size()) return size_t{0};
  OVERLAPPED onde{};
  onde.Offset = static_cast<DWORD>(posicao);
  onde.OffsetHigh = static_cast<DWORD>(posicao >> 32);
  DWORD lidos = 0;
  if (!ReadFile(handle(descritor_), destino.data(), parcela(destino.size()), &lidos, &onde) &&
      GetLastError() != ERROR_HANDLE_EOF) {
    return ultimo_erro();
  }
  return size_t{lidos};
}

Resultado<uint64_t> ArquivoAberto::tamanho() const { return tamanho_de(descritor_); }

Resultado<ArquivoReservado> ArquivoReservado::abrir(const Caminho& caminho) {
  // Others may only read it, so it is moved and removed through this handle.
  auto descritor =
      abrir_descritor(caminho, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, OPEN_ALWAYS);
  if (!descritor) return descritor.erro();
  return ArquivoReservado(std::move(*descritor), caminho);
}

Resultado<> ArquivoReservado::acrescentar(std::string_view bytes) {
  return escrever_no_fim(descritor_, bytes);
}

Resultado<> ArquivoReservado::esvaziar() {
  FILE_END_OF_FILE_INFO fim{};
  if (!SetFileInformationByHandle(handle(descritor_), FileEndOfFileInfo, &fim, sizeof fim))
    return ultimo_erro();
  return {};
}

Resultado<> ArquivoReservado::mover(const Caminho& destino) {
  const std::wstring para = caminho_longo(destino);
  // The name runs on past the end of the structure, whose own one character is the room for the final NUL.
  const DWORD bytes_do_nome = static_cast<DWORD>(para.size() * sizeof(wchar_t));
  std::vector<char> memoria(sizeof(FILE_RENAME_INFO) + bytes_do_nome);
  auto* pedido = reinterpret_cast<FILE_RENAME_INFO*>(memoria.data());
  pedido->ReplaceIfExists = TRUE;
  pedido->FileNameLength = bytes_do_nome;
  std::memcpy(memoria.data() + offsetof(FILE_RENAME_INFO, FileName), para.data(), bytes_do_nome);
  Paciencia paciencia;
  return insistir(para, paciencia, [&] {
    return SetFileInformationByHandle(handle(descritor_), FileRenameInfo, pedido, parcela(memoria.size()));
  });
}

void ArquivoReservado::remover() {
  FILE_DISPOSITION_INFO ao_fechar{TRUE};
  SetFileInformationByHandle(handle(descritor_), FileDispositionInfo, &ao_fechar, sizeof ao_fechar);
}

Resultado<> gravar_arquivo(const Caminho& caminho, std::string_view bytes) {
  // No second writer: another copy of the launcher may be at work in the same game folder.
  const auto descritor =
      abrir_descritor(caminho, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_ALWAYS);
  if (!descritor) return descritor.erro();
  return escrever_no_fim(*descritor, bytes);
}

std::optional<uint64_t> tamanho_do_arquivo(const Caminho& caminho) {
  // A handle without access rights follows links, is refused for a folder, and disturbs no other opener.
  const auto descritor = abrir_descritor(caminho, 0, PARTILHA_TOTAL, OPEN_EXISTING);
  if (!descritor) return std::nullopt;
  const auto tamanho = tamanho_de(*descritor);
  return tamanho ? std::optional(*tamanho) : std::nullopt;
}

Resultado<> criar_pastas(const Caminho& pasta) {
  const DWORD erro = pasta.empty() ? ERROR_SUCCESS : criar_com_as_maes(caminho_longo(pasta));
  if (erro != ERROR_SUCCESS) return erro_do_sistema(static_cast<int>(erro));
  return {};
}

Resultado<> renomear(const Caminho& origem, const Caminho& destino, Paciencia& paciencia) {
  const std::wstring de = caminho_longo(origem), para = caminho_longo(destino);
  return insistir(para, paciencia,
                  [&] { return MoveFileExW(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING); });
}

void remover_arquivo(const Caminho& caminho) { DeleteFileW(caminho_longo(caminho).c_str()); }

void remover_pasta(const Caminho& pasta) { remover_arvore(caminho_longo(pasta), /*com_arquivos=*/true); }

void remover_pastas_vazias(const Caminho& pasta) {
  remover_arvore(caminho_longo(pasta), /*com_arquivos=*/false);
}

}  // namespace lunaveil
