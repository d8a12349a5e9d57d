#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/resultado.h"

namespace lunaveil {

// A strict pull reader of one JSON document, which must outlive it.
// The first error sticks: from then on reads give empty values and loops end, so a caller reads straight
// through and asks `terminar` once. Errors read "<message> at line <L> column <C>".
class LeitorJson {
 public:
  enum class Tipo { nulo, booleano, numero, texto, lista, objeto, nenhum };

  explicit LeitorJson(std::string_view documento) : documento_(documento) {}

  // The kind of the next value, which is not taken; `nenhum` after an error.
  Tipo tipo();

  std::string texto();
  uint64_t natural();

  // Drops the next value, however deeply it is nested.
  void pular();

  // The callbacks take exactly one value each.
  void elementos(const std::function<void()>& ler_elemento);
  void membros(const std::function<void(std::string nome)>& ler_valor);

  // Reads an array that may hold no more than `limite` values, and gives how many it held.
  size_t tupla(size_t limite, const std::function<void(size_t posicao)>& ler_elemento);

  // Fails at the last byte taken.
  void falhar(std::string_view mensagem);

  // Fails because the next value is not what `esperado` describes.
  void recusar_tipo(std::string_view esperado);

  // The first error, if any. Anything but white space after the document is one.
  Resultado<> terminar();

 private:
  static constexpr int FIM = -1;

  bool ok() const { return erro_.empty(); }
  int atual() const;
  int apos_brancos();
  bool aceitar(char c);
  void falhar_adiante(std::string_view mensagem);
  bool abrir(Tipo esperado, std::string_view descricao);
  bool ha_item(char fecho, bool primeiro);
  std::string nome_de_membro(bool guardar);
  void dois_pontos();
  std::string cadeia(bool guardar);
  void escape(std::string& saida, bool guardar);
  char32_t unidade_utf16();
  std::string_view numero();
  std::string_view palavra();

  std::string_view documento_;
  size_t posicao_ = 0;
  std::string erro_;
};

using TextosJson = std::map<std::string, std::string, std::less<>>;

// Reads an object and keeps the members that are strings. Of a repeated name the last one counts.
TextosJson ler_membros_de_texto(LeitorJson& leitor);

}  // namespace lunaveil
