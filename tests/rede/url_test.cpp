#include "rede/url.h"

#include "apoio/apoio.h"

namespace lunaveil {
namespace {

TEST(Url, ReadsAsABrowserDoes) {
  const struct {
    const char *texto, *canonico, *origem;
  } CASOS[] = {
      {" HTTPS://Jogo.Example:443/a b/é?x=\"1\"#f\n", "https://jogo.example/a%20b/%C3%A9?x=%221%22#f",
       "https://jogo.example"},
      {"http:\\\\a.example:081\\b", "http://a.example:81/b", "http://a.example:81"},
      {"http://a.example", "http://a.example/", "http://a.example"},
      {"http://a.example@x@b.example/", "http://a.example%40x@b.example/", "http://b.example"},
      {"http://a.example\\@b.example/", "http://a.example/@b.example/", "http://a.example"},
      {"http://0x7f.1:/", "http://127.0.0.1/", "http://127.0.0.1"},
      {"http://[::1]:8/", "http://[::1]:8/", "http://[::1]:8"},
      {"lunaveil://app/index.html", "lunaveil://app/index.html", "lunaveil://app"},
      {"file:///c/d", "file:///c/d", ""},
      {"blob:https://a.example/1", "blob:https://a.example/1", ""},
  };
  for (const auto& caso : CASOS) {
    const auto url = Url::analisar(caso.texto);
    ASSERT_EQ(desfecho(url), "ok") << caso.texto;
    EXPECT_EQ(url->texto, caso.canonico);
    EXPECT_EQ(url->origem, caso.origem);
  }
}

TEST(Url, NamesWhatIsWrong) {
  for (const auto& [texto, erro] : {std::pair{"/api.html", "relative URL without a base"},
                                    {"127.0.0.1:80/x", "relative URL without a base"},
                                    {"https://?x", "empty host"},
                                    {"https://a:65536/", "invalid port number"},
                                    {"https://a b/", "invalid domain character"},
                                    {"https://a%2Fb/", "invalid domain character"},
                                    {"https://1.2.3.256/", "invalid IPv4 address"},
                                    {"https://1.2.3.4.5/", "invalid IPv4 address"},
                                    {"https://[::g]/", "invalid IPv6 address"}}) {
    EXPECT_EQ(desfecho(Url::analisar(texto)), erro) << texto;
  }
}

}  // namespace
}  // namespace lunaveil
