#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "plataforma/arquivos.h"
#include "plataforma/fatal.h"

namespace lunaveil {

// nginx serves the folder "site" of `pasta` at `base`.
struct Bancada {
  Caminho pasta;
  std::string base;
};

// Runs the two in turns and prints their medians and the median of the ratios, ours over the peer's.
void comparar(const char* trabalho, const char* unidade, int voltas, const std::function<double()>& nosso,
              const std::function<double()>& par);

double milissegundos(auto trabalho) {
  const auto inicio = std::chrono::steady_clock::now();
  trabalho();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// A figure for work that went wrong would mean nothing.
void exigir(const auto& condicao, std::string_view oque) {
  if (!condicao) parar_fatal("benchmark failed", oque);
}

void medir_arquivos_grandes(const Bancada& bancada);
void medir_arquivos_pequenos(const Bancada& bancada);
void medir_servidor(const Bancada& bancada);
void medir_busca(const Bancada& bancada);
void medir_indice(const Bancada& bancada);

}  // namespace lunaveil
