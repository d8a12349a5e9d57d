#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atualizador/estado.h"

// The launcher's own update. Both steps block on the network.
namespace lunaveil {

struct NovaVersao {
  std::string versao;  // as the service wrote it
  std::string atual;
  std::string url;  // of the setup program
};

Json em_json(const NovaVersao& nova);

// The numbers between the dots, after any leading 'v'. What is no number counts as 0.
std::vector<uint64_t> partes_versao(std::string_view versao);

// Nothing unless the service offers a newer launcher: one that is down or talks nonsense offers none.
Resultado<std::optional<NovaVersao>> novo_exe(const Estado& estado,
                                              std::chrono::milliseconds prazo = std::chrono::seconds(8));

// Downloads and verifies the setup program, and leaves a hidden command chain that will run it and start the
// launcher again. After a success the caller must exit at once, so that the setup can replace the program.
// After a failure nothing has been started. A download that stalls for `prazo_parado` fails.
Resultado<> atualizar_exe(const Estado& estado, const std::string& url, const std::string& versao,
                          std::chrono::milliseconds prazo_parado = std::chrono::seconds(60));

}  // namespace lunaveil
