#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lunaveil {

// One JSON value as compact text.
using Json = std::string;

inline constexpr char JSON_NULO[] = "null";

Json texto_json(std::string_view texto);

// Writes compact JSON in the order of the calls, and places the commas itself.
class EscritorJson {
 public:
  EscritorJson& abrir(char abertura);
  EscritorJson& fechar(char fecho);
  EscritorJson& nome(std::string_view nome);

  EscritorJson& texto(std::string_view texto);
  EscritorJson& base64(std::string_view bytes);
  EscritorJson& natural(uint64_t numero) { return pronto(std::to_string(numero)); }
  EscritorJson& booleano(bool valor) { return pronto(valor ? "true" : "false"); }
  // A value that is JSON already.
  EscritorJson& pronto(std::string_view json);

  size_t tamanho() const { return saida_.size(); }
  Json terminar() { return std::move(saida_); }

 private:
  Json saida_;
};

}  // namespace lunaveil
