#include "atualizador/progresso.h"

#include <condition_variable>

namespace lunaveil {

void emitir_progresso(const Emissor& emitir, const Progresso& progresso) {
  EscritorJson json;
  json.abrir('{').nome("feito").natural(progresso.feito).nome("total").natural(progresso.total);
  emitir("progresso", json.nome("arquivo").texto(progresso.arquivo).fechar('}').terminar());
}

void relatar_progresso(std::stop_token concluido, const Emissor& emitir, EstadoDownload& download,
                       std::chrono::milliseconds intervalo) {
  std::mutex trava;
  std::unique_lock guarda(trava);
  std::condition_variable_any sono;
  while (!concluido.stop_requested()) {
    emitir_progresso(emitir, {download.feito, download.total, download.arquivo_atual.copiar()});
    sono.wait_for(guarda, concluido, intervalo, [] { return false; });
  }
}

}  // namespace lunaveil
