#include "atualizador/progresso.h"

#include <algorithm>
#include <thread>

namespace lunaveil {
namespace {

constexpr std::chrono::milliseconds PASSO_DO_SONO{10};

// In steps, not on a condition variable: with MinGW's, a stop during a timed wait was seen to hang for good.
void dormir(std::chrono::milliseconds duracao, const std::stop_token& concluido) {
  const auto fim = std::chrono::steady_clock::now() + duracao;
  while (!concluido.stop_requested() && std::chrono::steady_clock::now() < fim) {
    std::this_thread::sleep_for(std::min(duracao, PASSO_DO_SONO));
  }
}

}  // namespace

void emitir_progresso(const Emissor& emitir, const Progresso& progresso) {
  EscritorJson json;
  json.abrir('{').nome("feito").natural(progresso.feito).nome("total").natural(progresso.total);
  emitir("progresso", json.nome("arquivo").texto(progresso.arquivo).fechar('}').terminar());
}

void relatar_progresso(std::stop_token concluido, const Emissor& emitir, EstadoDownload& download,
                       std::chrono::milliseconds intervalo) {
  while (!concluido.stop_requested()) {
    emitir_progresso(emitir, {download.feito, download.total, download.arquivo_atual.copiar()});
    dormir(intervalo, concluido);
  }
}

}  // namespace lunaveil
