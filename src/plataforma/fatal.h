#pragma once

#include <string_view>

namespace lunaveil {

// Writes `linha` and one line feed to the standard error stream. A missing or broken stream is ignored.
void escrever_linha_de_erro(std::string_view linha);

// Reports "<mensagem>: <causa>" there and ends the process at once and abnormally, with no clean-up.
[[noreturn]] void parar_fatal(std::string_view mensagem, std::string_view causa);

}  // namespace lunaveil
