#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "atualizador/fila.h"
#include "atualizador/lugares.h"
#include "atualizador/registros.h"
#include "base/protegido.h"
#include "rede/cliente_http.h"

namespace lunaveil {

// The error text with which an attempt, and a run, tell that they stopped for a pause.
inline constexpr char PAUSADO[] = "pausado";

// What the threads of one download run share. The run outlives them all.
struct EstadoDownload {
  EstadoDownload(const std::vector<Arquivo>& faltando, Lugares lugares, Instalado instalado,
                 ClienteHttp cliente)
      : fila(faltando),
        total(somar_tamanhos(faltando)),
        lugares(std::move(lugares)),
        instalado(InstaladoEmCurso(std::move(instalado))),
        cliente(std::move(cliente)) {}

  FilaDeArquivos fila;
  const uint64_t total;
  std::atomic<uint64_t> feito = 0;       // the verified files and the partial ones of attempts under way
  Protegido<std::string> arquivo_atual;  // the `u` of the file taken last
  const Lugares lugares;
  Protegido<InstaladoEmCurso> instalado;
  Paciencia paciencia;                   // of all the saves that follow a file, under the lock of `instalado`
  Protegido<std::optional<Erro>> falha;  // of a file that failed all its attempts
  const ClienteHttp cliente;
};

}  // namespace lunaveil
