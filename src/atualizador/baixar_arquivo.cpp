#include "atualizador/baixar_arquivo.h"

#include "atualizador/caminhos.h"
#include "base/codificacao.h"
#include "base/texto.h"
#include "plataforma/sha256.h"
#include "rede/status.h"

namespace lunaveil {
namespace {

constexpr uint64_t BYTES_POR_RELEITURA = 1 << 20;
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
    if (auto relido = reler_parcial(); !relido) return relido;
    if (contagem_ < arquivo_.t) {
      if (auto buscado = buscar_o_resto(); !buscado) return buscado;
    } else if (arquivo_.t == 0) {
      if (const auto vazio = gravar_arquivo(parcial_, ""); !vazio) return do_arquivo(vazio.erro());
    }
    if (auto conferido = conferir(); !conferido) return conferido;
    return instalar();
  }

  // Forgets the bytes counted so far and takes them back from the run's progress.
  void zerar() {
    download_.feito -= std::exchange(contagem_, 0);
    resumo_ = Sha256();
  }

 private:
  Erro do_arquivo(const Erro& causa) const { return {arquivo_.u + ": " + causa.texto}; }

  void contar(std::string_view bytes) {
    resumo_.acrescentar(bytes);
    contagem_ += bytes.size();
    download_.feito += bytes.size();
  }

  Resultado<> reler_parcial() {
    const auto tamanho = tamanho_do_arquivo(parcial_);
    if (!tamanho) return {};
    if (*tamanho > arquivo_.t) {
      remover_arquivo(parcial_);
      return {};
    }
    const auto parcial = ArquivoAberto::abrir(parcial_);
    if (!parcial) return parcial.erro();
    // Counted once at the end: progress that ran up from zero at disk speed would pass for download speed.
    uint64_t relidos = 0;
    for (Bytes pedaco(BYTES_POR_RELEITURA, '\0');;) {
      const auto lidos = parcial->ler_em(relidos, pedaco);
      if (!lidos) return lidos.erro();
      if (*lidos == 0) break;
      resumo_.acrescentar({pedaco.data(), *lidos});
      relidos += *lidos;
    }
    download_.feito += contagem_ = relidos;
    return {};
  }

  Resultado<> buscar_o_resto() {
    std::vector<std::string> cabecalhos;
    if (contagem_ > 0) cabecalhos.push_back("Range: bytes=" + std::to_string(contagem_) + "-");
    auto resposta = download_.cliente.get(
        estado_.base + "completo/arquivos/" + codificar_segmentos(arquivo_.u), cabecalhos);
    if (!resposta) return do_arquivo(resposta.erro());
    if (!status_de_sucesso(resposta->status())) return do_arquivo(erro_de_status(resposta->status()));

    using enum ArquivoEmEscrita::Modo;
    const bool continua = contagem_ > 0 && resposta->status() == CONTEUDO_PARCIAL;
    if (!continua) zerar();
    auto parcial = ArquivoEmEscrita::abrir(parcial_, continua ? ao_final : do_zero);
    if (!parcial) return parcial.erro();
    return receber(*resposta, *parcial);
  }

  Resultado<> receber(RespostaHttp& resposta, ArquivoEmEscrita& parcial) {
    for (;;) {
      const auto pedaco = resposta.proximo_pedaco();
      if (pedaco && pedaco->empty()) return {};
      if (estado_.pausa) return Erro{PAUSADO};
      if (!pedaco) return do_arquivo(pedaco.erro());
      // A faulty service must not fill the disk.
      excedeu_ = pedaco->size() > arquivo_.t - contagem_;
      if (excedeu_) return {};
      if (auto escrito = parcial.escrever(*pedaco); !escrito) return escrito;
      contar(*pedaco);
    }
  }

  Resultado<> conferir() {
    if (!excedeu_ && contagem_ == arquivo_.t && resumo_.terminar() == arquivo_.h) return {};
    remover_arquivo(parcial_);
    return do_arquivo({"conferência falhou (arquivo corrompido no caminho)"});
  }

  Resultado<> instalar() {
    const Caminho destino = caminho_local(estado_.pasta, arquivo_);
    if (auto criada = criar_pasta_de(destino); !criada) return criada;
    // Windows lets a file that an old index still has open be removed, but not be replaced.
    remover_arquivo(destino);
    if (const auto movido = renomear(parcial_, destino); !movido) return do_arquivo(movido.erro());
    return {};
  }

  const Arquivo& arquivo_;
  const Estado& estado_;
  EstadoDownload& download_;
  const Caminho parcial_ = caminho_parcial(estado_.pasta, arquivo_);

  // The bytes of the partial file that `resumo_` has seen, which is also our share of `download_.feito`.
  uint64_t contagem_ = 0;
  Sha256 resumo_;
  bool excedeu_ = false;
};

}  // namespace

Resultado<> baixar_arquivo(const Arquivo& arquivo, const Estado& estado, EstadoDownload& download) {
  Tentativa tentativa(arquivo, estado, download);
  auto resultado = tentativa.executar();
  if (!resultado && resultado.erro().texto != PAUSADO) tentativa.zerar();
  return resultado;
}

}  // namespace lunaveil
