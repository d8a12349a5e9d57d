#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "atualizador/registros.h"

namespace lunaveil {

// The files that a run's workers have yet to take, in manifest order.
// Files that share a partial download are never out at the same time.
class FilaDeArquivos {
 public:
  explicit FilaDeArquivos(const std::vector<Arquivo>& arquivos) : espera_(arquivos.begin(), arquivos.end()) {}

  // Nothing when no file is free. What is still waiting then falls to the workers that hold its twins.
  std::optional<Arquivo> pegar();

  // A file that was taken is installed: its twins are free.
  void concluir(const Arquivo& arquivo);

 private:
  std::mutex trava_;
  std::deque<Arquivo> espera_;
  std::set<std::string> parciais_em_uso_;
};

}  // namespace lunaveil
