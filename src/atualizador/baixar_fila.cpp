/*
 * Works through the run's shared queue, one file at a time, with several threads running
 * `baixar_fila` on the same `EstadoDownload`. A file is tried repeatedly with growing waits, then
 * entered in the saved record, and only then reported to the queue as done. A pause or a lasting
 * failure ends the loop.
 */
#include "atualizador/baixar_fila.h"

#include <thread>

#include "atualizador/baixar_arquivo.h"
#include "atualizador/instalado.h"

namespace lunaveil {
namespace {

// One after each failed attempt but the last.
constexpr int ESPERAS_EM_SEGUNDOS[] = {2, 4, 8, 15, 30, 30, 30};
constexpr int TIQUES_POR_SEGUNDO = 4;

Resultado<> baixar_com_tentativas(const Arquivo& arquivo, const Estado& estado, EstadoDownload& download,
                                  std::chrono::milliseconds tique) {
  for (int segundos : ESPERAS_EM_SEGUNDOS) {
    auto resultado = baixar_arquivo(arquivo, estado, download);
    if (resultado || resultado.erro().texto == PAUSADO) return resultado;
    // Sleeps in short steps so that a pause is noticed within one `tique`. A wait of 2 makes 8
    // steps, which at 250 ms take 2 seconds.
    for (int i = 0; i < segundos * TIQUES_POR_SEGUNDO; ++i) {
      if (estado.pausa) return Erro{PAUSADO};
      std::this_thread::sleep_for(tique);
    }
  }
  // The eighth and last attempt, whose error goes to the caller as it is.
  return baixar_arquivo(arquivo, estado, download);
}

void registrar(const Arquivo& arquivo, const Estado& estado, EstadoDownload& download) {
  if (download.lugares.entrada_ambigua(arquivo)) return;
  download.instalado.com([&](InstaladoEmCurso& instalado) {
    instalado.registrar(arquivo.p, arquivo.h);
    // Every later save holds this entry too, and the run's last one reports its failure.
    (void)salvar_instalado(estado.pasta, instalado, download.paciencia);
  });
}

}  // namespace

void baixar_fila(const Estado& estado, EstadoDownload& download, std::chrono::milliseconds tique) {
  while (!estado.pausa && !download.falha.copiar()) {
    const auto arquivo = download.fila.pegar();
    if (!arquivo) return;
    download.arquivo_atual.definir(arquivo->u);
    if (const auto baixado = baixar_com_tentativas(*arquivo, estado, download, tique); !baixado) {
      // The other workers look at this only before they take a file, so the files they have in
      // hand still run their course.
      if (baixado.erro().texto != PAUSADO) download.falha.definir(baixado.erro());
      return;
    }
    registrar(*arquivo, estado, download);
    download.fila.concluir(*arquivo);
  }
}

}  // namespace lunaveil
