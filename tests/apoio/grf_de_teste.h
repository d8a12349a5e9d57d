#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/bytes.h"

// Builds archives, sound ones and lying ones.
namespace lunaveil {

Bytes comprimir(std::string_view bytes);

struct RegistroDeTeste {
  Bytes nome;
  Bytes gravado;  // as it goes into the file
  // What the record states, where that is not the truth about `gravado`.
  std::optional<uint32_t> tamanho_real{}, tamanho_gravado{};
  std::optional<uint64_t> posicao{};
  uint8_t marcas = 1;
};

RegistroDeTeste registro_comprimido(Bytes nome, std::string_view conteudo);

struct GrfDeTeste {
  std::vector<RegistroDeTeste> registros{};
  uint32_t versao = 0x200;
  bool embaralhado = false;
  size_t bytes_cortados_da_tabela = 0;
  std::optional<uint32_t> tamanho_gravado_da_tabela{}, tamanho_real_da_tabela{};

  Bytes tabela() const;
  Bytes arquivo() const;
};

}  // namespace lunaveil
