#include "plataforma/pilha.h"

// std::thread can't be given a stack size. MinGW has POSIX threads too, so this serves both systems.
#include <pthread.h>

#include <system_error>

namespace lunaveil {

Resultado<> rodar_com_pilha(size_t bytes, std::function<void()> trabalho) {
  const auto corpo = [](void* funcao) -> void* {
    (*static_cast<std::function<void()>*>(funcao))();
    return nullptr;
  };
  pthread_attr_t atributos;
  pthread_attr_init(&atributos);
  pthread_t linha{};
  int erro = pthread_attr_setstacksize(&atributos, bytes);
  if (erro == 0) erro = pthread_create(&linha, &atributos, corpo, &trabalho);
  pthread_attr_destroy(&atributos);
  if (erro != 0) return Erro{std::generic_category().message(erro)};
  pthread_join(linha, nullptr);
  return {};
}

}  // namespace lunaveil
