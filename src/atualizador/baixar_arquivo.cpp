#include "atualizador/baixar_arquivo.h"

#include "atualizador/caminhos.h"
#include "atualizador/instalado.h"
#include "atualizador/releitura.h"
#include "base/codificacao.h"
#include "base/texto.h"
#include "plataforma/sha256.h"
#include "rede/status.h"

namespace lunaveil {
namespace {

constexpr int CONTEUDO_PARCIAL = 206;

std::string codificar_segmentos(std::string_view u) {
  return codificar_percentual(u, [](char c) { return c == '/' || alfanumerico_ascii(c); });
}

class Tentativa {
 public:
  Tentativa(const Arquivo& arquivo, const Estado& estado, EstadoDownload& download)
      : arquivo_(arquivo), estado_(estado), download_(download) {}

  Resultado<> executar() {
    if (auto criada = criar_pastas(pasta_dos_parciais(estado_.pasta)); !criada) return criada;
    auto reservado = ArquivoReservado::abrir(caminho_parcial(estado_.pasta, arquivo_));
    if (!reservado) return arquivo_.t == 0 ? do_arquivo(reservado.erro()) : reservado.erro();
    parcial_.emplace(std::move(*reservado));
    if (auto relido = reler_parcial(); !relido) return relido;
    if (contagem_ < arquivo_.t) {
      if (auto buscado = buscar_o_resto(); !buscado) return buscado;
    }
    if (contagem_ != arquivo_.t || resumo_.terminar() != arquivo_.h) return reprovar();
    return instalar();
  }

  // Forgets the bytes counted so far and takes them back from the run's progress.
  void zerar() {
    download_.feito -= std::exchange(contagem_, 0);
    resumo_ = Sha256();
  }

 private:
  Erro do_arquivo(const Erro& causa) const { return {arquivo_.u + ": " + causa.texto}; }

  Resultado<> reler_parcial() {
    const auto tamanho = parcial_->tamanho();
    if (!tamanho) return tamanho.erro();
    if (*tamanho == 0) return {};
    if (*tamanho > arquivo_.t) return parcial_->esvaziar();
    const auto relidos = reler(*parcial_, resumo_);
    if (!relidos) return relidos.erro();
    // Counted once at the end: progress that ran up from zero at disk speed would pass for download speed.
    download_.feito += contagem_ = *relidos;
    return {};
  }

  Resultado<> buscar_o_resto() {
    ClienteHttp::Linhas cabecalhos;
    if (contagem_ > 0) cabecalhos.push_back("Range: bytes=" + std::to_string(contagem_) + "-");
    bool no_corpo = false;
    Resultado<> local;
    const auto rede = download_.cliente.receber(
        estado_.base + "completo/arquivos/" + codificar_segmentos(arquivo_.u), cabecalhos,
        {.cabeca = [&](int status) { return no_corpo = static_cast<bool>(local = aceitar(status)); },
         .pedaco = [&](std::string_view bytes) { return static_cast<bool>(local = gravar(bytes)); }});
    if (rede) return local;
    return no_corpo && estado_.pausa ? Erro{PAUSADO} : do_arquivo(rede.erro());
  }

  Resultado<> aceitar(int status) {
    if (!status_de_sucesso(status)) return do_arquivo(erro_de_status(status));
    if (contagem_ == 0 || status == CONTEUDO_PARCIAL) return {};
    zerar();
    return parcial_->esvaziar();
  }

  Resultado<> gravar(std::string_view bytes) {
    if (estado_.pausa) return Erro{PAUSADO};
    // A faulty service must not fill the disk.
    if (bytes.size() > arquivo_.t - contagem_) return reprovar();
    if (auto escrito = parcial_->acrescentar(bytes); !escrito) return escrito;
    resumo_.acrescentar(bytes);
    contagem_ += bytes.size();
    download_.feito += bytes.size();
    return {};
  }

  Erro reprovar() {
    parcial_->remover();
    return do_arquivo({"conferência falhou (arquivo corrompido no caminho)"});
  }

  // Saved before the move: whenever the launcher stops, the state file vouches for no bytes that are gone.
  Resultado<> esquecer_o_anterior() {
    const auto vencidas = download_.lugares.entradas_vencidas(arquivo_);
    if (vencidas.empty()) return {};
    return download_.instalado.com([&](InstaladoEmCurso& instalado) {
      for (const auto& [p, h] : vencidas) instalado.esquecer(p, h);
      Paciencia paciencia;
      return salvar_instalado(estado_.pasta, instalado, paciencia);
    });
  }

  Resultado<> instalar() {
    if (auto esquecido = esquecer_o_anterior(); !esquecido) return esquecido;
    download_.lugares.abrir_caminho(arquivo_);
    const Caminho destino = caminho_local(estado_.pasta, arquivo_);
    if (auto criada = criar_pasta_de(destino); !criada) return criada;
    // Windows lets a file that an old index still has open be removed, but not be replaced.
    remover_arquivo(destino);
    if (const auto movido = parcial_->mover(destino); !movido) return do_arquivo(movido.erro());
    return {};
  }

  const Arquivo& arquivo_;
  const Estado& estado_;
  EstadoDownload& download_;
  std::optional<ArquivoReservado> parcial_;

  // The bytes of the partial file that `resumo_` has seen, which is also our share of `download_.feito`.
  uint64_t contagem_ = 0;
  Sha256 resumo_;
};

}  // namespace

Resultado<> baixar_arquivo(const Arquivo& arquivo, const Estado& estado, EstadoDownload& download) {
  Tentativa tentativa(arquivo, estado, download);
  auto resultado = tentativa.executar();
  if (!resultado && resultado.erro().texto != PAUSADO) tentativa.zerar();
  return resultado;
}

}  // namespace lunaveil
