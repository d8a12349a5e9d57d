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
    ClienteHttp::Linhas cabecalhos;
    if (contagem_ > 0) cabecalhos.push_back("Range: bytes=" + std::to_string(contagem_) + "-");
    std::optional<ArquivoEmEscrita> escrita;
    Resultado<> local;
    const auto rede = download_.cliente.receber(
        estado_.base + "completo/arquivos/" + codificar_segmentos(arquivo_.u), cabecalhos,
        {.cabeca = [&](int status) { return static_cast<bool>(local = abrir_parcial(status, escrita)); },
         .pedaco =
             [&](std::string_view bytes) { return static_cast<bool>(local = gravar(bytes, *escrita)); }});
    if (rede) return local;
    return escrita && estado_.pausa ? Erro{PAUSADO} : do_arquivo(rede.erro());
  }

  Resultado<> abrir_parcial(int status, std::optional<ArquivoEmEscrita>& escrita) {
    using enum ArquivoEmEscrita::Modo;
    if (!status_de_sucesso(status)) return do_arquivo(erro_de_status(status));
    const bool continua = contagem_ > 0 && status == CONTEUDO_PARCIAL;
    if (!continua) zerar();
    auto aberto = ArquivoEmEscrita::abrir(parcial_, continua ? ao_final : do_zero);
    if (!aberto) return aberto.erro();
    escrita.emplace(std::move(*aberto));
    return {};
  }

  Resultado<> gravar(std::string_view bytes, ArquivoEmEscrita& escrita) {
    if (estado_.pausa) return Erro{PAUSADO};
    // A faulty service must not fill the disk.
    if (bytes.size() > arquivo_.t - contagem_) return reprovar();
    if (auto escrito = escrita.escrever(bytes); !escrito) return escrito;
    resumo_.acrescentar(bytes);
    contagem_ += bytes.size();
    download_.feito += bytes.size();
    return {};
  }

  Erro reprovar() {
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
};

}  // namespace

Resultado<> baixar_arquivo(const Arquivo& arquivo, const Estado& estado, EstadoDownload& download) {
  Tentativa tentativa(arquivo, estado, download);
  auto resultado = tentativa.executar();
  if (!resultado && resultado.erro().texto != PAUSADO) tentativa.zerar();
  return resultado;
}

}  // namespace lunaveil
