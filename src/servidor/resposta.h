#pragma once

#include <string_view>

#include "servidor/http.h"

namespace lunaveil {

// Answers with the five headers that let a remote page read from us, followed by `extras`.
void responder(Pedido pedido, int status, std::string_view corpo = {}, const Cabecalhos& extras = {});

// By the name's extension.
std::string_view tipo_conteudo(std::string_view nome);

}  // namespace lunaveil
