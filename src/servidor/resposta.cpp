/*
 * Adds the headers common to the replies before handing them to the request, and picks a content
 * type from a name's ending.
 */
#include "servidor/resposta.h"

#include "base/texto.h"

namespace lunaveil {

void responder(Pedido pedido, int status, std::string_view corpo, const Cabecalhos& extras) {
  Cabecalhos cabecalhos{{"Access-Control-Allow-Origin", "*"},
                        {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                        {"Access-Control-Allow-Headers", "*"},
                        {"Access-Control-Allow-Private-Network", "true"},
                        {"Cache-Control", "no-store"}};
  cabecalhos.insert(cabecalhos.end(), extras.begin(), extras.end());
  // The header texts are only borrowed, so what `extras` points to must last until this call
  // returns.
  std::move(pedido).responder(status, cabecalhos, corpo);
}

std::string_view tipo_conteudo(std::string_view nome) {
  static constexpr std::pair<std::string_view, std::string_view> TIPOS[] = {
      {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"png", "image/png"},
      {"bmp", "image/bmp"},  {"tga", "image/x-tga"}, {"json", "application/json"},
      {"mp3", "audio/mpeg"}, {"ogg", "audio/ogg"},   {"wav", "audio/wav"}};
  // "a/B.PNG" gives "png". Without a dot, npos + 1 wraps to 0 and the whole name is taken as the
  // extension.
  const std::string extensao = minusculas_ascii(nome.substr(nome.rfind('.') + 1));
  for (const auto& [conhecida, tipo] : TIPOS) {
    if (extensao == conhecida) return tipo;
  }
  return "application/octet-stream";
}

}  // namespace lunaveil
