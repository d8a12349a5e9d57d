#include <sys/resource.h>

#include <csignal>

#include "apoio/jogo_de_teste.h"

namespace lunaveil {
namespace {

using DiscoCheio = JogoDeTeste;

// A limit on the size of files makes a write fail halfway, as a full disk does.
TEST_F(DiscoCheio, WrittenBytesAreResumedOnceThereIsRoom) {
  const Bytes conteudo = ruido(100'000);
  const Arquivo arquivo = hospedar("a", conteudo);
  publicar("1", {arquivo});
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit normal{};
  getrlimit(RLIMIT_FSIZE, &normal);
  const rlimit cheio{30'000, normal.rlim_max};
  setrlimit(RLIMIT_FSIZE, &cheio);
  const std::string evento = instalar();
  setrlimit(RLIMIT_FSIZE, &normal);

  EXPECT_EQ(evento, erro("File too large (os error 27)"));
  EXPECT_EQ(rodar(), PRONTO);
  EXPECT_EQ(servico.ranges(no_servico(arquivo)).back(), "bytes=30000-");
  EXPECT_TRUE(pasta.ler("arquivos/a") == conteudo);
}

}  // namespace
}  // namespace lunaveil
