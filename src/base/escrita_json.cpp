#include "base/escrita_json.h"

#include "base/codificacao.h"

namespace lunaveil {
namespace {

void anexar_com_escapes(Json& saida, std::string_view texto) {
  constexpr std::string_view VALORES = "\"\\\b\f\n\r\t", LETRAS = "\"\\bfnrt";
  for (char c : texto) {
    if (static_cast<uint8_t>(c) >= ' ' && c != '"' && c != '\\') {
      saida += c;
    } else if (const size_t qual = VALORES.find(c); qual != VALORES.npos) {
      saida += {'\\', LETRAS[qual]};
    } else {
      saida += "\\u00" + bytes_em_hexadecimal({&c, 1});
    }
  }
}

}  // namespace

Json texto_json(std::string_view texto) { return EscritorJson().texto(texto).terminar(); }

EscritorJson& EscritorJson::abrir(char abertura) { return pronto({&abertura, 1}); }

EscritorJson& EscritorJson::fechar(char fecho) {
  saida_ += fecho;
  return *this;
}

EscritorJson& EscritorJson::nome(std::string_view nome) { return texto(nome).fechar(':'); }

EscritorJson& EscritorJson::texto(std::string_view texto) {
  abrir('"');
  anexar_com_escapes(saida_, texto);
  return fechar('"');
}

EscritorJson& EscritorJson::base64(std::string_view bytes) {
  abrir('"');
  anexar_base64(saida_, bytes);
  return fechar('"');
}

EscritorJson& EscritorJson::pronto(std::string_view json) {
  if (!saida_.empty() && saida_.back() != '{' && saida_.back() != '[' && saida_.back() != ':') saida_ += ',';
  saida_ += json;
  return *this;
}

}  // namespace lunaveil
