#include "canal.h"

#include <winsock2.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "objeto.h"

namespace rele {
namespace {

constexpr char DIGITOS[] = "0123456789abcdef";
constexpr int PEDACO_BYTES = 4096;

SOCKET soquete = INVALID_SOCKET;
HWND caixa = nullptr;
HANDLE leitora = nullptr;
void (*destino)(const Campos&) = nullptr;
std::atomic<bool> desconectando = false;

Campos decodificar(const std::string& linha) {
  Campos campos(1);
  for (size_t i = 0; i < linha.size(); ++i) {
    if (linha[i] == ' ') {
      campos.emplace_back();
    } else {
      campos.back() += static_cast<char>(std::stoi(linha.substr(i++, 2), nullptr, 16));
    }
  }
  return campos;
}

LRESULT CALLBACK entregar(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
  if (mensagem != WM_USER) return DefWindowProcW(janela, mensagem, w, l);
  const std::unique_ptr<Campos> campos(reinterpret_cast<Campos*>(l));
  static bool entregando = false;
  exigir(!entregando, "no message loop runs inside a handler");
  entregando = true;
  if (!desconectando) destino(*campos);
  entregando = false;
  return 0;
}

DWORD WINAPI ler(void*) {
  std::string lido;
  char pedaco[PEDACO_BYTES];
  for (int bytes; (bytes = recv(soquete, pedaco, PEDACO_BYTES, 0)) > 0;) {
    lido.append(pedaco, bytes);
    for (size_t fim; (fim = lido.find('\n')) != lido.npos; lido.erase(0, fim + 1)) {
      PostMessageW(caixa, WM_USER, 0, reinterpret_cast<LPARAM>(new Campos(decodificar(lido.substr(0, fim)))));
    }
  }
  exigir(desconectando, "the test is still there");
  return 0;
}

}  // namespace

bool conectar(void (*receber)(const Campos&)) {
  const char* porta = std::getenv("RELE_PORTA");
  WSADATA versao;
  if (!porta || WSAStartup(MAKEWORD(2, 2), &versao) != 0) return false;
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  endereco.sin_port = htons(static_cast<u_short>(std::atoi(porta)));
  soquete = socket(AF_INET, SOCK_STREAM, 0);
  exigir(connect(soquete, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0, "the test listens");

  destino = receber;
  caixa = CreateWindowExW(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(caixa, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entregar));
  leitora = CreateThread(nullptr, 0, ler, nullptr, 0, nullptr);
  return true;
}

void enviar(const Campos& campos) {
  std::string linha;
  for (const std::string& campo : campos) {
    for (unsigned char byte : campo) linha += {DIGITOS[byte / 16], DIGITOS[byte % 16]};
    linha += ' ';
  }
  linha.back() = '\n';
  const int bytes = static_cast<int>(linha.size());
  exigir(send(soquete, linha.data(), bytes, 0) == bytes, "the view is not used after Close");
}

void desconectar() {
  desconectando = true;
  shutdown(soquete, SD_SEND);
  WaitForSingleObject(leitora, INFINITE);
}

}  // namespace rele
