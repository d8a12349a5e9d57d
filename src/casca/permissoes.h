#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace lunaveil {

// The shell's own commands are named "<facility>:<command>". This is the only one that it has.
inline constexpr std::string_view COMANDO_OUVIR = "eventos:ouvir";

// Grants a command of the shell to the program's own pages in one window.
struct Permissao {
  std::string_view comando, janela;

  bool operator==(const Permissao&) const = default;
};

// The program's commands need no grant, but no command at all is open to a page of another origin.
constexpr bool chamada_admitida(std::span<const Permissao> permissoes, const Permissao& pedida,
                                bool origem_propria) {
  const bool da_casca = pedida.comando.find(':') != pedida.comando.npos;
  return origem_propria && (!da_casca || std::ranges::count(permissoes, pedida) > 0);
}

}  // namespace lunaveil
