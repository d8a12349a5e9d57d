#include "atualizador/registros.h"

#include "apoio/apoio.h"

namespace lunaveil {
namespace {

Json em_json(const Instalado& instalado) { return InstaladoEmCurso(instalado).json(); }

TEST(Registros, ManifestReadsInEveryForm) {
  const Lista esperada{"1", UINT64_MAX, {"a.grf"}, {{"p", "u", 0, "h"}}};
  for (
      const char* documento :
      {R"({"versao":"1","total":18446744073709551615,"grfs":["a.grf"],"arquivos":[{"p":"p","u":"u","t":0,"h":"h"}]})",
       R"( {"arquivos":[["p","u",0,"h"]],"Total":[{"x":-1.5}],"grfs":["a.grf"],"tot\u0061l":18446744073709551615,
                "versao":"1"} )",
       R"(["1",18446744073709551615,["a.grf"],[{"h":"h","t":0,"u":"u","p":"p","x":null}]])"}) {
    const auto lista = ler_lista(documento);
    ASSERT_EQ(desfecho(lista), "ok") << documento;
    EXPECT_EQ(*lista, esperada);
  }
}

TEST(Registros, ErrorNamesTheFaultAndItsPlace) {
  for (const auto& [documento, erro] :
       {std::pair{"{\"versao\":\"1\",\n\"grfs\":[]\n }", "missing field `total` at line 3 column 2"},
        {"{}", "missing field `versao` at line 1 column 2"},
        {R"({"versao":"1","versao":"1"})", "duplicate field `versao` at line 1 column 23"},
        {R"(["1",0,[]])", "invalid length 3, expected struct Lista with 4 elements at line 1 column 10"},
        {R"(["1",0,[],[],5])", "trailing characters at line 1 column 14"},
        {R"(["1",0,[],[],])", "trailing comma at line 1 column 14"},
        {R"(["1",0,[],[]] {})", "trailing characters at line 1 column 15"},
        {R"(["1",0,[],[7]])", "invalid type: integer `7`, expected struct Arquivo at line 1 column 12"},
        {"null", "invalid type: null, expected struct Lista at line 1 column 4"},
        {R"([{}])", "invalid type: map, expected a string at line 1 column 2"},
        {R"(["1",-1)", "invalid type: integer `-1`, expected u64 at line 1 column 7"},
        {R"(["1",1e3)", "invalid type: floating point `1e3`, expected u64 at line 1 column 8"},
        {R"(["1",18446744073709551616)",
         "invalid type: integer `18446744073709551616`, expected u64 at line 1 column 25"},
        {R"(["\ud800"])", "lone surrogate in hex escape at line 1 column 8"},
        {"<html>", "expected value at line 1 column 1"}}) {
    EXPECT_EQ(desfecho(ler_lista(documento)), erro) << documento;
  }
}

TEST(Registros, InstalledRecordHasAFixedFormAndReadsBack) {
  EXPECT_EQ(em_json(Instalado{}), R"({"versao":"","arquivos":{},"lista":null})");
  const Instalado instalado{
      "2", {{"é\"", "h"}}, Lista{"2", 9, {"a", "b"}, {{"p", "u", 1, "h"}, {"q", "v", 2, "i"}}}};
  EXPECT_EQ(
      em_json(instalado),
      R"({"versao":"2","arquivos":{"é\"":"h"},"lista":{"versao":"2","total":9,"grfs":["a","b"],"arquivos":)"
      R"([{"p":"p","u":"u","t":1,"h":"h"},{"p":"q","u":"v","t":2,"h":"i"}]}})");
  EXPECT_EQ(*ler_instalado(em_json(instalado)), instalado);
  EXPECT_EQ(*ler_instalado(R"({"versao":"","arquivos":{"a":"1","a":"2"}})"),
            (Instalado{"", {{"a", "2"}}, {}}));
}

TEST(Registros, RecordInProgressAlwaysReadsBackAsItself) {
  for (Instalado esperado :
       {Instalado{}, Instalado{"1", {{"a", "00"}, {"z", "00"}}, Lista{"1", 9, {"g"}, {}}}}) {
    InstaladoEmCurso em_curso(esperado);
    // No hash stands for forgetting the entry.
    for (const auto& [p, h] : {std::pair{"a", "11"s},
                               {"b\"", "22"},
                               {"b\"", "33"},
                               {"a", "longer"},
                               {"b\"", "44"},
                               {"c", "55"},
                               {"b\"", ""},
                               {"c", "66"},
                               {"a", ""},
                               {"z", ""},
                               {"c", ""},
                               {"a", "77"}}) {
      if (h.empty()) {
        em_curso.esquecer(p, esperado.arquivos[p]);
        esperado.arquivos.erase(p);
      } else {
        em_curso.registrar(p, h);
        em_curso.esquecer(p, "another hash");
        esperado.arquivos[p] = h;
      }
      EXPECT_EQ(*ler_instalado(em_curso.json()), esperado) << em_curso.json();
      EXPECT_EQ(em_curso.json().size(), em_json(esperado).size());
    }
  }
}

}  // namespace
}  // namespace lunaveil
