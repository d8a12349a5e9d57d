#include "base/escrita_json.h"

#include "base/codificacao.h"

namespace lunaveil {
namespace {

constexpr bool pede_escape(char c) { return static_cast<uint8_t>(c) < ' ' || c == '"' || c == '\\'; }

// Without an early exit the loop is vectorised. The state file is written whole after every game file, and
// hardly any of its texts needs an escape.
bool algum_pede_escape(std::string_view texto) {
  uint8_t algum = 0;
  for (char c : texto) algum |= pede_escape(c);
  return algum;
}

void anexar_com_escapes(Json& saida, std::string_view texto) {
  constexpr std::string_view VALORES = "\"\\\b\f\n\r\t", LETRAS = "\"\\bfnrt";
  for (char c : texto) {
    if (!pede_escape(c)) {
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

void EscritorJson::separar() {
  if (!saida_.empty() && saida_.back() != '{' && saida_.back() != '[' && saida_.back() != ':') saida_ += ',';
}

EscritorJson& EscritorJson::abrir(char abertura) { return pronto({&abertura, 1}); }

EscritorJson& EscritorJson::fechar(char fecho) {
  saida_ += fecho;
  return *this;
}

EscritorJson& EscritorJson::nome(std::string_view nome) { return texto(nome).fechar(':'); }

EscritorJson& EscritorJson::texto(std::string_view texto) {
  separar();
  saida_ += '"';
  if (algum_pede_escape(texto)) {
    anexar_com_escapes(saida_, texto);
  } else {
    saida_ += texto;
  }
  return fechar('"');
}

EscritorJson& EscritorJson::base64(std::string_view bytes) {
  abrir('"');
  anexar_base64(saida_, bytes);
  return fechar('"');
}

EscritorJson& EscritorJson::pronto(std::string_view json) {
  separar();
  saida_ += json;
  return *this;
}

}  // namespace lunaveil
