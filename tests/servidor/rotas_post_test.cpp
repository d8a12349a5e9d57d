#include "apoio/servidor_de_teste.h"

namespace lunaveil {
namespace {

using RotaLote = ServidorDeTeste;
using RotaLista = ServidorDeTeste;
using Casos = std::initializer_list<std::pair<std::string, std::string>>;

TEST_F(RotaLote, AnswersTheInstalledNamesOnceInByteOrder) {
  EXPECT_EQ(post("/grf/batch", R"({"files":["a"]})").corpo, "{}");
  publicar({{{{"a", "1"}, {"b", "12"}, {"\xE9", "\xFB\xFF\xFE"}, {"d\\v", ""}, {"a b", "1"}}}});
  const std::string fundo = std::string(1'000'000, '[') + std::string(1'000'000, ']');
  for (const auto& [corpo, esperado] :
       Casos{{R"({"x":1,"files":["é","b",3,"a",null,["b"],"A","a","nada","a%20b","d\\v"]})",
              R"({"A":"MQ==","a":"MQ==","b":"MTI=","d\\v":"","é":"+//+"})"},
             {R"({"files":["a"],"files":["b"]})", R"({"b":"MTI="})"},
             {R"({"files":[)" + fundo + R"(,"a"]})", R"({"a":"MQ=="})"},
             {R"({"files":"a"})", "{}"},
             {R"([["a"]])", "{}"},
             {R"({"files":["a"]} x)", "{}"},
             {"{\"files\":[\"a\",\"\xE9\"]}", "{}"}}) {
    const auto resposta = post("/grf/batch", corpo);
    EXPECT_EQ(resposta.corpo, esperado) << corpo.substr(0, 80);
    EXPECT_EQ(resposta["Content-Type"], "application/json");
  }
  EXPECT_THAT(remoto.pedidos(), IsEmpty());
}

TEST_F(RotaLote, TakesTwentyThousandNames) {
  GrfDeTeste grf;
  std::string nomes;
  for (int i = 0; i < 20'000; ++i) {
    grf.registros.push_back({std::string(60, 'n') + std::to_string(i), "1"});
    nomes += ",\"" + grf.registros.back().nome + '"';
  }
  publicar({grf});
  EXPECT_EQ(std::ranges::count(post("/grf/batch", R"({"files":[0)" + nomes + "]}").corpo, ':'), 20'000);
}

TEST_F(RotaLista, ListsMatchingRawNamesOncePerKeySorted) {
  EXPECT_EQ(post("/grf/", "").corpo, "");
  const std::string armadilha = std::string(40, 'z') + "!y";
  publicar({{{{"data\\A.bmp", ""}, {"\xC0.spr", ""}, {"a b", ""}, {"aab", ""}, {"x.spr\n", ""}}},
            {{{"DATA/a.bmp", ""}, {"\xE0.SPR", ""}, {"\xC3\x80", ""}, {armadilha, ""}}}},
           {{"solto.spr", pasta.gravar("solto", "")}});
  const std::string todos = "a b\naab\ndata\\A.bmp\nx.spr\n\n" + armadilha + "\n\xC0.spr\n\xC3\x80\n\xE0.SPR";
  for (const auto& [corpo, esperado] :
       Casos{{"", todos},
             {"filter=\xFF", todos},
             {"filter=filter=spr$", "\xC0.spr\n\xE0.SPR"},
             {"filter=bmp", "data\\A.bmp"},
             {"filter=/", "DATA/a.bmp"},
             {"filter=a+b", "a b"},
             {"filter=a%2Bb", "aab"},
             {"filter=%5CxC0", "\xC0.spr"},
             {"filter=^..$", "\xC3\x80"},
             {"filter=aab|%C3%80", ""},
             {"filter=(*UTF)aab", ""},
             {"filter=aab&x=1", ""},
             {"filter=(", ""},
             {"filter=" + std::string(10'000, '(') + std::string(10'000, ')'), ""},
             {"filter=aab|(z%2B)%2By", ""}}) {
    const auto resposta = post("/grf/", corpo);
    EXPECT_EQ(resposta.status, 200);
    EXPECT_EQ(resposta.corpo, esperado) << corpo.substr(0, 80);
    EXPECT_EQ(resposta["Content-Type"], "text/plain; charset=ISO-8859-1");
  }
}

}  // namespace
}  // namespace lunaveil
