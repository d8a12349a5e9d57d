/*
 * Takes the measures named on the command line, or all of them when none is named, in the fixed
 * order of the table in `main`. Each measure gets the work folder and the peer's address in a
 * `Bancada` and hands `comparar` two closures that return one figure per turn. `comparar`
 * alternates them and prints the summary.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "medidas.h"

namespace lunaveil {

void comparar(const char* trabalho, const char* unidade, int voltas, const std::function<double()>& nosso,
              const std::function<double()>& par) {
  std::vector<double> nossos, pares, razoes;
  for (int i = 0; i < voltas; ++i) {
    nossos.push_back(nosso());
    pares.push_back(par());
    // Pairs the figures of one turn, so a slow spell of the machine weighs on both. The sorting
    // below breaks these pairs, so the ratios must be taken first.
    razoes.push_back(nossos.back() / pares.back());
  }
  for (auto* valores : {&nossos, &pares, &razoes}) std::ranges::sort(*valores);
  const int meio = voltas / 2;
  std::printf("%-38s ours %7.0f  peer %7.0f %-6s ratio %.2f (%.2f to %.2f)\n", trabalho, nossos[meio],
              pares[meio], unidade, razoes[meio], razoes.front(), razoes.back());
  std::fflush(stdout);
}

}  // namespace lunaveil

// Started by scripts/bench, with its work folder, nginx's address and the names of the measures to take.
int main(int quantos, char** argumentos) {
  using namespace lunaveil;
  exigir(quantos >= 3, "run scripts/bench");
  const Bancada bancada{argumentos[1], argumentos[2]};
  const std::vector<std::string_view> pedidas(argumentos + 3, argumentos + quantos);
  for (const auto& [nome, medir] : {std::pair{"large", &medir_arquivos_grandes},
                                    {"small", &medir_arquivos_pequenos},
                                    {"server", &medir_servidor},
                                    {"lookup", &medir_busca},
                                    {"index", &medir_indice}}) {
    if (pedidas.empty() || std::ranges::count(pedidas, nome)) medir(bancada);
  }
}
