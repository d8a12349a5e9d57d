#include "apoio/apoio.h"
#include "base/codificacao.h"
#include "base/escrita_json.h"
#include "base/leitor_json.h"
#include "base/unicode.h"

namespace lunaveil {
namespace {

using Casos = std::initializer_list<std::pair<std::string, std::string>>;

TEST(Unicode, LowerCasingIsTheFullMapping) {
  for (const auto& [texto, esperado] : Casos{{"AÇÃO", "ação"},
                                             {"İ", "i\u0307"},
                                             {"ΟΔΟΣ", "οδος"},
                                             {"ΟΔΟΣ.TXT", "οδοσ.txt"},
                                             {"Σ", "σ"},
                                             {"Α'Σ 1", "α'ς 1"}}) {
    EXPECT_EQ(minusculas(texto), esperado);
  }
}

TEST(Codificacao, PercentDecodingKeepsWhatIsNoEscapeAndReplacesWhatIsNoUtf8) {
  for (const auto& [texto, esperado] : Casos{{"a%20b+c%2f%2F", "a b+c//"},
                                             {"%C3%a9", "é"},
                                             {"%%41%4%+1%-1%", "%A%4%+1%-1%"},
                                             {"%C0%80", "\uFFFD\uFFFD"},
                                             {"%E2%82x", "\uFFFDx"},
                                             {"%ED%A0%80", "\uFFFD\uFFFD\uFFFD"},
                                             {"%F4%90%F0%9F%98", "\uFFFD\uFFFD\uFFFD"}}) {
    EXPECT_EQ(decodificar_percentual(texto), esperado) << texto;
  }
}

TEST(Json, WriterEscapesOnlyWhatItMust) {
  EXPECT_EQ(texto_json("\"\\/\b\f\n\r\t\x1F\x7Fé\0"s), "\"\\\"\\\\/\\b\\f\\n\\r\\t\\u001f\x7Fé\\u0000\"");
}

TEST(Json, ReaderDecodesEscapes) {
  LeitorJson leitor(R"("\"\\\/\b\f\n\r\t\u00E9\ud83d\ude00é")");
  EXPECT_EQ(leitor.texto(), "\"\\/\b\f\n\r\té😀é");
  EXPECT_EQ(desfecho(leitor.terminar()), "ok");
}

TEST(Json, SkippingIsStrictAndNeedsNoStack) {
  const auto pular = [](const std::string& documento) {
    LeitorJson leitor(documento);
    leitor.pular();
    return desfecho(leitor.terminar());
  };
  for (const auto& [documento, esperado] : Casos{
           {R"( {"a":[1,-0.5e+3,true,false,null,{},[],"\ud800"],"":{"b":[[]]}} )", "ok"},
           {std::string(1'000'000, '[') + std::string(1'000'000, ']'), "ok"},
           {std::string(1'000'000, '['), "EOF while parsing a list at line 1 column 1000000"},
           {"", "EOF while parsing a value at line 1 column 0"},
           {"[1,\n ]", "trailing comma at line 2 column 2"},
           {R"({"a":1 "b":2})", "expected `,` or `}` at line 1 column 8"},
           {"[1}", "expected `,` or `]` at line 1 column 3"},
           {R"({"a" 1})", "expected `:` at line 1 column 6"},
           {"{1:2}", "key must be a string at line 1 column 2"},
           {"[01]", "invalid number at line 1 column 3"},
           {"[1.]", "invalid number at line 1 column 4"},
           {"[nul]", "expected ident at line 1 column 5"},
           {"\"\n\"", "control character in a string at line 2 column 0"},
           {"\"\xC3\"", "invalid unicode code point at line 1 column 3"},
           {R"("\u12g4")", "invalid escape at line 1 column 7"},
           {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
       }) {
    EXPECT_EQ(pular(documento), esperado) << documento.substr(0, 80);
  }
}

}  // namespace
}  // namespace lunaveil
