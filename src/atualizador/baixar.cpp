#include "atualizador/baixar.h"

#include <array>
#include <thread>
#include <unordered_set>

#include "atualizador/baixar_fila.h"
#include "atualizador/caminhos.h"
#include "atualizador/instalado.h"
#include "atualizador/montar_indice.h"
#include "base/unicode.h"

namespace lunaveil {
namespace {

constexpr size_t TRABALHADORES = 4;

void rodar_trabalhadores(const Estado& estado, EstadoDownload& download, const Emissor& emitir,
                         const TemposDoDownload& tempos) {
  // Leaving this scope joins the workers and then stops and joins the reporter, so that none of its events
  // can come after the run's last one.
  const std::jthread relator([&](std::stop_token concluido) {
    relatar_progresso(concluido, emitir, download, tempos.intervalo_do_progresso);
  });
  std::array<std::jthread, TRABALHADORES> trabalhadores;
  for (std::jthread& trabalhador : trabalhadores) {
    trabalhador = std::jthread([&] { baixar_fila(estado, download, tempos.tique); });
  }
}

// Removes from the disk and from the record the files that `lista` no longer has.
void podar(const Lugares& lugares, const Lista& lista, Instalado& instalado) {
  std::unordered_set<std::string> listados;
  for (const Arquivo& arquivo : lista.arquivos) listados.insert(minusculas(arquivo.p));
  const auto saiu = [&](const std::string& p) { return !listados.contains(minusculas(p)); };
  std::erase_if(instalado.arquivos, [&](const auto& registro) { return saiu(registro.first); });
  for (const Arquivo& antigo : arquivos_anteriores(instalado)) {
    if (saiu(antigo.p)) lugares.remover_antigo(antigo);
  }
}

// A verified file that the state file doesn't hold would be downloaded again. So when the save fails, as on a
// full disk, such files go back to being partial downloads, which the next run only has to verify.
Resultado<> salvar_ou_recolher(const Caminho& pasta, const Instalado& instalado,
                               const std::vector<Arquivo>& da_corrida) {
  auto salvo = salvar_instalado(pasta, instalado);
  if (salvo) return salvo;
  Paciencia paciencia;
  for (const Arquivo& arquivo : arquivos_faltando(pasta, da_corrida, carregar_instalado(pasta))) {
    if (arquivo_completo(pasta, arquivo, instalado))
      (void)renomear(caminho_local(pasta, arquivo), caminho_parcial(pasta, arquivo), paciencia);
  }
  return salvo;
}

Resultado<> executar(Estado& estado, const Emissor& emitir, const TemposDoDownload& tempos) {
  const auto lista = estado.ultima_lista.copiar();
  if (!lista) return Erro{"Verifique o jogo antes de baixar."};
  Instalado instalado = carregar_instalado(estado.pasta);
  const auto faltando = arquivos_faltando(estado.pasta, lista->arquivos, instalado);
  estado.indice->esvaziar();
  auto cliente = ClienteHttp::criar({.conexao = tempos.conexao, .leitura = tempos.leitura});
  if (!cliente) return cliente.erro();

  Lugares lugares(estado.pasta, instalado, *lista, faltando);
  EstadoDownload download(faltando, std::move(lugares), std::move(instalado), std::move(*cliente));
  rodar_trabalhadores(estado, download, emitir, tempos);
  instalado = download.instalado.com([](const InstaladoEmCurso& em_curso) { return em_curso.registro(); });
  if (const auto falha = download.falha.copiar(); falha || estado.pausa) {
    (void)salvar_ou_recolher(estado.pasta, instalado, faltando);
    return falha.value_or(Erro{PAUSADO});
  }

  // Every file is in place, those too whose entries were ambiguous beside the previous manifest.
  for (const Arquivo& arquivo : lista->arquivos) instalado.arquivos.try_emplace(arquivo.p, arquivo.h);
  podar(download.lugares, *lista, instalado);
  instalado.versao = lista->versao;
  instalado.lista = lista;
  if (auto salvo = salvar_ou_recolher(estado.pasta, instalado, faltando); !salvo) return salvo;
  remover_pasta(pasta_dos_parciais(estado.pasta));
  emitir_progresso(emitir, {download.total, download.total, ""});
  montar_indice(estado, *lista);
  return {};
}

}  // namespace

void baixar(Estado& estado, const Emissor& emitir, const TemposDoDownload& tempos) {
  if (estado.em_andamento.exchange(true)) return;
  estado.pausa = false;
  const auto resultado = executar(estado, emitir, tempos);
  // Before the event: the page may answer it with a new run at once.
  estado.em_andamento = false;
  if (resultado) {
    emitir("pronto", JSON_NULO);
  } else if (resultado.erro().texto == PAUSADO) {
    emitir("pausado", JSON_NULO);
  } else {
    emitir("erro", texto_json(resultado.erro().texto));
  }
}

}  // namespace lunaveil
