/*
 * Checks how names from a manifest become paths on disk, and which are refused. `caminho_local`
 * and `nome_parcial` are compared with exact results; `conferir_nomes` must quote the culprit in
 * its error.
 */
#include "atualizador/caminhos.h"

#include "apoio/apoio.h"

namespace lunaveil {
namespace {

TEST(Caminhos, InstallNameIsPOnlyUnderGrf) {
  const PastaTemporaria pasta;
  // Only a lowercase `grf/`, slash included, makes `p` the name; otherwise `u` is. Backslashes
  // become slashes either way.
  for (const auto& [u, esperado] : {std::pair{"grf/x.grf", "d/p"},
                                    {"grf/", "d/p"},
                                    {"GRF/x.grf", "GRF/x.grf"},
                                    {"grf", "grf"},
                                    {"a/b\\c", "a/b/c"}}) {
    EXPECT_EQ(caminho_local(pasta.caminho(), {"d\\p", u, 0, ""}), pasta / ("arquivos/"s + esperado));
  }
}

TEST(Caminhos, PartialNameHashesCodePoints) {
  // The first 24 characters of the hash, or all of a shorter one, then a dash and the 32-bit
  // FNV-1a of `p`. It steps by code point: `é` is one step with E9, not two with its UTF-8 bytes.
  EXPECT_EQ(nome_parcial({"abc", "", 0, sha256("abc")}), "ba7816bf8f01cfea414140de-1a47e90b");
  EXPECT_EQ(nome_parcial({"é", "", 0, "curto"}), "curto-6c0b6c44");
  EXPECT_EQ(nome_parcial({"", "", 0, ""}), "-811c9dc5");
}

TEST(Caminhos, UnsafeNameRefusesTheManifestWhereverItStands) {
  const auto listas_com = [](const std::string& nome) {
    // As an archive, as a `p` that counts because its `u` is under `grf/`, and as a `u`.
    return std::vector<Lista>{
        {"", 0, {nome}, {}}, {"", 0, {}, {{nome, "grf/x", 0, "h"}}}, {"", 0, {}, {{"p", nome, 0, "h"}}}};
  };
  for (const std::string& nome :
       {""s, "/a"s, "\\\\srv\\a"s, "C:a"s, "a:fluxo"s, ".."s, "a/../../b"s, "a\\..\\b"s, ".. /a"s, "a/"s,
        "a/."s, "a\0b"s, "NUL"s, "d/con .txt"s, "Com1.tar.gz"s, "lpt²/a"s}) {
    for (const Lista& lista : listas_com(nome)) {
      EXPECT_EQ(desfecho(conferir_nomes(lista)), "nome inválido na lista: " + texto_json(nome));
    }
  }
  for (const char* nome : {"a", "a..b", "..a/.b", "./a//b", "console.txt", "com10", "dados/ação.ini"}) {
    for (const Lista& lista : listas_com(nome)) EXPECT_EQ(desfecho(conferir_nomes(lista)), "ok") << nome;
  }
}

TEST(Caminhos, HashThatGivesNoPlainPartialNameRefusesTheManifest) {
  // In the last one `é` takes bytes 24 and 25, so a cut after 24 would split it.
  for (const std::string& h : {"../../x"s, "a\\b"s, "c:"s, ".."s, "nul."s, std::string(23, 'a') + "é"}) {
    EXPECT_EQ(desfecho(conferir_nomes({"", 0, {}, {{"p", "u", 0, h}}})), "hash inválido na lista: \"u\"")
        << h;
  }
}

}  // namespace
}  // namespace lunaveil
