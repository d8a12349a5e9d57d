// The measures that go through sockets: installing from nginx, and serving beside it.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "apoio/grf_de_teste.h"
#include "atualizador/baixar.h"
#include "atualizador/instalado.h"
#include "atualizador/verificar.h"
#include "medidas.h"
#include "plataforma/sha256.h"
#include "servidor/servidor.h"

namespace lunaveil {
namespace {

// The generator is static, so successive calls go on with its sequence instead of giving every
// file the same bytes.
Bytes bytes_ao_acaso(size_t tamanho) {
  static std::mt19937 gerador;
  Bytes bytes(tamanho, '\0');
  for (char& byte : bytes) byte = static_cast<char>(gerador());
  return bytes;
}

// Stores `bytes` where nginx finds them: `nome` is the path that a client appends to
// `bancada.base`.
void hospedar(const Bancada& bancada, const std::string& nome, std::string_view bytes) {
  const Caminho caminho = bancada.pasta + "/site/" + nome;
  exigir(criar_pasta_de(caminho) && gravar_arquivo(caminho, bytes), caminho);
}

// Writes the files first and then a manifest of the form ["1", 0, [], [["dados/0.bin",
// "dados/0.bin", 4096, hash], ...]]. Only one file's bytes are in memory at a time. A later call
// replaces the manifest of the one before.
void publicar_jogo(const Bancada& bancada, int quantos, size_t tamanho) {
  EscritorJson json;
  json.abrir('[').texto("1").natural(0).pronto("[]").abrir('[');
  for (int i = 0; i < quantos; ++i) {
    const std::string nome = "dados/" + std::to_string(i) + ".bin";
    const Bytes bytes = bytes_ao_acaso(tamanho);
    hospedar(bancada, "completo/arquivos/" + nome, bytes);
    Sha256 resumo;
    resumo.acrescentar(bytes);
    json.abrir('[').texto(nome).texto(nome).natural(tamanho).texto(resumo.terminar()).fechar(']');
  }
  hospedar(bancada, "completo/completo.json", json.fechar(']').fechar(']').terminar());
}

// So that no turn pays for the writes of the one before.
Caminho pasta_vazia(const Bancada& bancada) {
  // Callers empty the folder before their clock starts, so neither the removal nor the `sync`
  // enters a figure.
  const Caminho pasta = bancada.pasta + "/destino";
  remover_pasta(pasta);
  exigir(criar_pastas(pasta), pasta);
  sync();
  return pasta;
}

// Times a check and a download run together, since `baixar` needs the manifest that the check
// leaves in `estado`. The state is new on each call, so nothing in memory carries over between
// turns.
double instalar(const Bancada& bancada, const Caminho& pasta) {
  Estado estado(pasta, bancada.base, std::make_shared<IndicePublicado>());
  std::string ultimo;
  const double tempo = milissegundos([&] {
    exigir(verificar(estado), "the check");
    // `baixar` returns nothing, so its last event tells how it ended. It joins its reporter thread
    // before that event, so a plain string does without a lock.
    baixar(estado, [&](std::string_view evento, const Json&) { ultimo = evento; });
  });
  exigir(ultimo == "pronto", ultimo);
  return tempo;
}

// Reads to the end before `pclose`, so the command can't be cut off while it still writes. The
// status is 0 only when the shell exits with 0.
std::string saida_de(const std::string& comando) {
  FILE* cano = popen(comando.c_str(), "r");
  exigir(cano, comando);
  std::string saida;
  // `c` is an int so that a byte 0xFF in a binary reply isn't taken for `EOF`.
  for (int c; (c = std::fgetc(cano)) != EOF;) saida += static_cast<char>(c);
  exigir(pclose(cano) == 0, comando);
  return saida;
}

// `stod` skips the blanks after the label and stops at the unit: "VmHWM:   51200 kB" gives 51200.
double numero_apos(const std::string& texto, const std::string& rotulo) {
  exigir(texto.find(rotulo) != texto.npos, texto);
  return std::stod(texto.substr(texto.find(rotulo) + rotulo.size()));
}

double pico_de_memoria_mib() {
  std::string situacao;
  // The text holds no zero byte, so this delimiter makes `getline` take the whole of it, line
  // breaks included.
  std::getline(std::ifstream("/proc/self/status"), situacao, '\0');
  return numero_apos(situacao, "VmHWM:") / 1024;
}

double pedidos_por_segundo(const std::string& url) {
  const std::string relato = saida_de("wrk -t2 -c6 -d3s " + url);
  // wrk prints these two lines only when something went wrong, so finding either voids the figure.
  exigir(relato.find("Non-2xx") == relato.npos && relato.find("Socket errors") == relato.npos, relato);
  return numero_apos(relato, "Requests/sec:");
}

}  // namespace

void medir_arquivos_grandes(const Bancada& bancada) {
  publicar_jogo(bancada, 4, 256 << 20);
  // Sets the recorded peak back to what is in use now.
  std::ofstream("/proc/self/clear_refs") << 5;
  // Read after the files are published, or the 256 MiB buffers of that step would hide what the
  // installs use.
  const double antes = pico_de_memoria_mib();
  for (const auto& [trabalho, juntos] :
       {std::pair{"install 4 x 256 MiB (peers at once)", 4}, {"install 4 x 256 MiB (peers in a row)", 1}}) {
    const auto par = [&, juntos = juntos] {
      // xargs puts 0 to 3 in place of each @. It fails when one of its commands does, which
      // `saida_de` then reports. The digest gives the peer the hashing that an install does too.
      const std::string comando = "cd '" + pasta_vazia(bancada) + "' && seq 0 3 | xargs -P" +
                                  std::to_string(juntos) + " -I@ sh -c 'curl -fsSO " + bancada.base +
                                  "completo/arquivos/dados/@.bin && openssl dgst -sha256 @.bin'";
      return milissegundos([&] { saida_de(comando); });
    };
    comparar(
        trabalho, "ms", 7, [&] { return instalar(bancada, pasta_vazia(bancada)); }, par);
  }
  // curl and openssl run in processes of their own, so this peak leaves their memory out.
  std::printf("  peak memory up by %.1f MiB\n", pico_de_memoria_mib() - antes);
}

void medir_arquivos_pequenos(const Bancada& bancada) {
  constexpr size_t QUANTOS = 5000;
  publicar_jogo(bancada, QUANTOS, 4 << 10);
  // Filled by `nosso` and read by `par`, which works because `comparar` runs `nosso` first in each
  // turn.
  Json registro;
  const auto nosso = [&] {
    const Caminho pasta = pasta_vazia(bancada);
    const double tempo = instalar(bancada, pasta);
    // As it stood after the last file: the manifest joins it only at the end.
    registro = InstaladoEmCurso({"", carregar_instalado(pasta).arquivos, std::nullopt}).json();
    return tempo;
  };
  // The peer writes none of the game's files, only the state that grows with them: 5,000 saves,
  // each through a temporary file and a rename.
  const auto par = [&] {
    const Caminho definitivo = pasta_vazia(bancada) + "/estado", temporario = definitivo + ".tmp";
    return milissegundos([&] {
      for (size_t i = 1; i <= QUANTOS; ++i) {
        // Multiplying before dividing makes the last prefix the whole record. With 500,000 bytes,
        // the first save holds 100 and the second 200.
        const std::string_view ate_aqui(registro.data(), registro.size() * i / QUANTOS);
        exigir(gravar_arquivo(temporario, ate_aqui) && renomear(temporario, definitivo), definitivo);
      }
    });
  };
  comparar("install 5,000 x 4 KiB", "ms", 5, nosso, par);
}

void medir_servidor(const Bancada& bancada) {
  // 16,384 bytes in all. The leading '0' is 0x30, which can't begin a zlib stream: the low four
  // bits of its first byte are 8.
  const Bytes entrada = '0' + bytes_ao_acaso((16 << 10) - 1);
  hospedar(bancada, "entrada.bin", entrada);
  hospedar(bancada, "servidor.grf", GrfDeTeste{{{"data\\entrada.bin", entrada}}, 0x200, true}.arquivo());
  IndiceGrf indice;
  indice.pacotes.push_back(std::move(*PacoteGrf::abrir(bancada.pasta + "/site/servidor.grf")));
  const auto vaga = std::make_shared<IndicePublicado>();
  vaga->publicar(std::move(indice));

  const std::string url =
      "http://127.0.0.1:" + std::to_string(iniciar_servidor("", vaga)) + "/grf/data/entrada.bin";
  // wrk looks at the status and not at the contents, so the bytes are compared here once, before
  // the timing.
  exigir(saida_de("curl -fsS " + url) == entrada, "the entry's bytes");
  comparar(
      "serve a 16 KiB entry", "req/s", 5, [&] { return pedidos_por_segundo(url); },
      [&] { return pedidos_por_segundo(bancada.base + "entrada.bin"); });
}

}  // namespace lunaveil
