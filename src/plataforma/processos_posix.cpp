#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "plataforma/erro_do_sistema.h"
#include "plataforma/processos.h"

namespace lunaveil {

void mostrar_pasta(const Caminho& pasta) {
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  // The file manager outlives us and must not keep our sockets open.
  posix_spawn_file_actions_addclosefrom_np(&acoes, STDERR_FILENO + 1);
  std::string programa = "xdg-open", argumento = pasta;
  char* const argumentos[] = {programa.data(), argumento.data(), nullptr};
  pid_t filho = 0;
  if (posix_spawnp(&filho, programa.c_str(), &acoes, nullptr, argumentos, environ) == 0) {
    std::thread([filho] { waitpid(filho, nullptr, 0); }).detach();
  }
  posix_spawn_file_actions_destroy(&acoes);
}

Caminho ferramenta_do_sistema(std::string_view nome) { return Caminho(nome); }

Resultado<> iniciar_cmd_oculto(const std::string&) { return erro_do_sistema(ENOSYS); }

}  // namespace lunaveil
