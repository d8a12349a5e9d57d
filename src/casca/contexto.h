#pragma once

#include <optional>
#include <span>
#include <string>

#include "casca/paginas.h"
#include "casca/permissoes.h"
#include "plataforma/icone.h"

namespace lunaveil {

// The fixed description of a program that the shell needs before it opens a window.
struct ContextoAplicacao {
  struct Pacote {
    std::string nome, autores, descricao;
  };

  std::string nome_do_produto;
  std::string versao;
  std::string identificador;  // a reverse-domain name
  Pacote pacote;
  std::optional<Imagem> icone;
  TabelaDePaginas paginas;
  std::span<const Permissao> permissoes;
};

}  // namespace lunaveil
