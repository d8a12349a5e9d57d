#include "base/leitor_json.h"

#include <algorithm>

#include "base/escrita_json.h"
#include "base/texto.h"
#include "base/unicode.h"

namespace lunaveil {

int LeitorJson::atual() const {
  return posicao_ < documento_.size() ? static_cast<uint8_t>(documento_[posicao_]) : FIM;
}

int LeitorJson::apos_brancos() {
  while (atual() == ' ' || atual() == '\t' || atual() == '\n' || atual() == '\r') ++posicao_;
  return atual();
}

bool LeitorJson::aceitar(char c) {
  if (atual() != c) return false;
  ++posicao_;
  return true;
}

void LeitorJson::falhar(std::string_view mensagem) {
  if (!ok()) return;
  const std::string_view lido = documento_.substr(0, posicao_);
  const auto linha = 1 + std::ranges::count(lido, '\n');
  const size_t coluna = lido.size() - (lido.rfind('\n') + 1);
  erro_ = std::string(mensagem) + " at line " + std::to_string(linha) + " column " + std::to_string(coluna);
}

void LeitorJson::falhar_adiante(std::string_view mensagem) {
  if (atual() != FIM) ++posicao_;
  falhar(mensagem);
}

LeitorJson::Tipo LeitorJson::tipo() {
  if (!ok()) return Tipo::nenhum;
  const int c = apos_brancos();
  if (c == '"') return Tipo::texto;
  if (c == '[') return Tipo::lista;
  if (c == '{') return Tipo::objeto;
  if (c == 'n') return Tipo::nulo;
  if (c == 't' || c == 'f') return Tipo::booleano;
  if (c == '-' || digito_ascii(static_cast<char>(c))) return Tipo::numero;
  falhar_adiante(c == FIM ? "EOF while parsing a value" : "expected value");
  return Tipo::nenhum;
}

void LeitorJson::recusar_tipo(std::string_view esperado) {
  std::string achado;
  switch (tipo()) {
    case Tipo::nenhum: return;
    case Tipo::nulo: achado = palavra(); break;
    case Tipo::booleano: achado = "boolean `" + std::string(palavra()) + "`"; break;
    case Tipo::texto: achado = "string " + texto_json(cadeia(true)); break;
    case Tipo::numero:
      achado = numero();
      achado = (achado.find_first_of(".eE") == achado.npos ? "integer `" : "floating point `") + achado + "`";
      break;
    case Tipo::lista:
    case Tipo::objeto: achado = documento_[posicao_++] == '[' ? "sequence" : "map";
  }
  falhar("invalid type: " + achado + ", expected " + std::string(esperado));
}

std::string_view LeitorJson::palavra() {
  const std::string_view esperada = atual() == 'n' ? "null" : atual() == 't' ? "true" : "false";
  if (!std::ranges::all_of(esperada, [&](char c) { return aceitar(c); })) {
    falhar_adiante(atual() == FIM ? "EOF while parsing a value" : "expected ident");
  }
  return esperada;
}

std::string_view LeitorJson::numero() {
  const size_t inicio = posicao_;
  const auto em_digito = [&] { return digito_ascii(static_cast<char>(atual())); };
  const auto digitos = [&] {
    if (!em_digito()) falhar_adiante(atual() == FIM ? "EOF while parsing a value" : "invalid number");
    while (em_digito()) ++posicao_;
  };
  aceitar('-');
  if (!aceitar('0')) {
    digitos();
  } else if (em_digito()) {
    falhar_adiante("invalid number");
  }
  if (aceitar('.')) digitos();
  if (aceitar('e') || aceitar('E')) {
    if (!aceitar('+')) aceitar('-');
    digitos();
  }
  return documento_.substr(inicio, posicao_ - inicio);
}

uint64_t LeitorJson::natural() {
  if (tipo() == Tipo::numero) {
    const size_t inicio = posicao_;
    if (const auto valor = ler_digitos(numero())) return *valor;
    posicao_ = inicio;
  }
  recusar_tipo("u64");
  return 0;
}

char32_t LeitorJson::unidade_utf16() {
  const std::string_view digitos = documento_.substr(posicao_, 4);
  posicao_ += digitos.size();
  const auto unidade = ler_digitos(digitos, 16);
  if (digitos.size() < 4) falhar("EOF while parsing a string");
  if (!unidade) falhar("invalid escape");
  return static_cast<char32_t>(unidade.value_or(0));
}

void LeitorJson::escape(std::string& saida, bool guardar) {
  constexpr std::string_view LETRAS = "\"\\/bfnrt", VALORES = "\"\\/\b\f\n\r\t";
  if (!aceitar('u')) {
    const size_t qual = LETRAS.find(static_cast<char>(atual()));
    if (qual == LETRAS.npos) {
      return falhar_adiante(atual() == FIM ? "EOF while parsing a string" : "invalid escape");
    }
    ++posicao_;
    saida += VALORES[qual];
    return;
  }
  char32_t ponto = unidade_utf16();
  // The grammar allows a lone surrogate; only a text that is kept has to be Unicode.
  if (!guardar) return;
  if (ponto >= 0xD800 && ponto <= 0xDFFF) {
    const char32_t baixa = ponto < 0xDC00 && aceitar('\\') && aceitar('u') ? unidade_utf16() : 0;
    if (baixa < 0xDC00 || baixa > 0xDFFF) return falhar("lone surrogate in hex escape");
    ponto = 0x10000 + ((ponto - 0xD800) << 10) + (baixa - 0xDC00);
  }
  anexar_utf8(saida, ponto);
}

std::string LeitorJson::cadeia(bool guardar) {
  std::string saida;
  ++posicao_;
  while (ok()) {
    const size_t inicio = posicao_;
    while (atual() >= ' ' && atual() != '"' && atual() != '\\') ++posicao_;
    const std::string_view trecho = documento_.substr(inicio, posicao_ - inicio);
    if (!utf8_valido(trecho)) falhar_adiante("invalid unicode code point");
    if (guardar) saida += trecho;
    if (aceitar('"')) break;
    if (aceitar('\\')) {
      escape(saida, guardar);
    } else {
      falhar_adiante(atual() == FIM ? "EOF while parsing a string" : "control character in a string");
    }
  }
  return ok() ? saida : std::string();
}

std::string LeitorJson::texto() {
  if (tipo() == Tipo::texto) return cadeia(true);
  recusar_tipo("a string");
  return {};
}

bool LeitorJson::abrir(Tipo esperado, std::string_view descricao) {
  if (tipo() == esperado) {
    ++posicao_;
  } else {
    recusar_tipo(descricao);
  }
  return ok();
}

// Steps over the comma before the next item of an open array or object, or else over its closing bracket.
bool LeitorJson::ha_item(char fecho, bool primeiro) {
  if (!ok()) return false;
  if (apos_brancos() == FIM) {
    falhar(fecho == ']' ? "EOF while parsing a list" : "EOF while parsing an object");
  } else if (aceitar(fecho)) {
    return false;
  } else if (!primeiro && !aceitar(',')) {
    falhar_adiante(std::string("expected `,` or `") + fecho + "`");
  } else if (apos_brancos() == fecho) {
    falhar_adiante("trailing comma");
  }
  return ok();
}

std::string LeitorJson::nome_de_membro(bool guardar) {
  if (apos_brancos() == '"') return cadeia(guardar);
  falhar_adiante(atual() == FIM ? "EOF while parsing a value" : "key must be a string");
  return {};
}

void LeitorJson::dois_pontos() {
  apos_brancos();
  if (!aceitar(':')) falhar_adiante(atual() == FIM ? "EOF while parsing an object" : "expected `:`");
}

void LeitorJson::elementos(const std::function<void()>& ler_elemento) {
  tupla(SIZE_MAX, [&](size_t) { ler_elemento(); });
}

size_t LeitorJson::tupla(size_t limite, const std::function<void(size_t)>& ler_elemento) {
  size_t lidos = 0;
  if (!abrir(Tipo::lista, "a sequence")) return lidos;
  while (ha_item(']', lidos == 0)) {
    if (lidos == limite) {
      falhar_adiante("trailing characters");
    } else {
      ler_elemento(lidos++);
    }
  }
  return lidos;
}

void LeitorJson::membros(const std::function<void(std::string)>& ler_valor) {
  if (!abrir(Tipo::objeto, "a map")) return;
  for (bool primeiro = true; ha_item('}', primeiro); primeiro = false) {
    std::string nome = nome_de_membro(true);
    dois_pontos();
    if (ok()) ler_valor(std::move(nome));
  }
}

void LeitorJson::pular() {
  std::string fechos;
  do {
    const Tipo achado = tipo();
    switch (achado) {
      case Tipo::nenhum: return;
      case Tipo::nulo:
      case Tipo::booleano: palavra(); break;
      case Tipo::numero: numero(); break;
      case Tipo::texto: cadeia(false); break;
      case Tipo::lista:
      case Tipo::objeto: fechos += documento_[posicao_++] == '[' ? ']' : '}';
    }
    bool primeiro = achado == Tipo::lista || achado == Tipo::objeto;
    for (; !fechos.empty() && !ha_item(fechos.back(), primeiro); primeiro = false) fechos.pop_back();
    if (fechos.ends_with('}')) {
      nome_de_membro(false);
      dois_pontos();
    }
  } while (!fechos.empty());
}

Resultado<> LeitorJson::terminar() {
  if (apos_brancos() != FIM) falhar_adiante("trailing characters");
  if (!ok()) return Erro{erro_};
  return {};
}

TextosJson ler_membros_de_texto(LeitorJson& leitor) {
  TextosJson textos;
  leitor.membros([&](std::string nome) {
    if (leitor.tipo() == LeitorJson::Tipo::texto) {
      textos[std::move(nome)] = leitor.texto();
    } else {
      textos.erase(nome);
      leitor.pular();
    }
  });
  return textos;
}

}  // namespace lunaveil
