#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plataforma/fatal.h"

namespace lunaveil {

void escrever_linha_de_erro(std::string_view linha) {
  // A pipe whose reader has gone would otherwise end the process.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string completa = std::string(linha) + '\n';
  std::fwrite(completa.data(), 1, completa.size(), stderr);
}

void parar_fatal(std::string_view mensagem, std::string_view causa) {
  escrever_linha_de_erro(std::string(mensagem).append(": ").append(causa));
  std::abort();
}

}  // namespace lunaveil
