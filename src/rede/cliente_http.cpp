#include "rede/cliente_http.h"

#include <curl/curl.h>

#include <algorithm>

#include "base/dono.h"
#include "base/protegido.h"
#include "rede/status.h"
#include "rede/url.h"

namespace lunaveil {
namespace {

using Relogio = std::chrono::steady_clock;

constexpr long MAXIMO_DE_REDIRECIONAMENTOS = 10;
constexpr long BYTES_POR_LEITURA = 256 * 1024;
constexpr std::chrono::milliseconds MAIOR_ESPERA{1000};

constexpr char FALHA_AO_MONTAR[] = "builder error";
constexpr char FALHA_AO_ENVIAR[] = "error sending request";
constexpr char FALHA_AO_REDIRECIONAR[] = "error following redirect";
constexpr char FALHA_NO_CORPO[] = "request or response body error";

Erro erro_do_pedido(const char* tipo, const std::string& url) { return {tipo + (" for url (" + url + ")")}; }

Relogio::time_point vencimento(const Prazos::Prazo& prazo, Relogio::time_point desde) {
  return prazo ? desde + *prazo : Relogio::time_point::max();
}

// Open connections live in a multi handle, which is not safe across threads.
using Conexoes = Dono<CURLM*, curl_multi_cleanup>;

}  // namespace

// Lends each transfer a multi handle of its own, the most recently used one first.
class ReservaDeConexoes {
 public:
  Conexoes emprestar() {
    return livres_.com([](std::vector<Conexoes>& livres) {
      if (livres.empty()) return Conexoes(curl_multi_init());
      Conexoes ultima = std::move(livres.back());
      livres.pop_back();
      return ultima;
    });
  }

  void devolver(Conexoes conexoes) {
    livres_.com([&](std::vector<Conexoes>& livres) { livres.push_back(std::move(conexoes)); });
  }

 private:
  Protegido<std::vector<Conexoes>> livres_;
};

// One request, which advances only while its owner waits for the head or for more of the body.
class Transferencia {
 public:
  Transferencia(std::shared_ptr<ReservaDeConexoes> reserva, const Prazos& prazos, std::string url)
      : reserva_(std::move(reserva)), prazos_(prazos), url_(std::move(url)) {}

  ~Transferencia() {
    if (!conexoes_) return;
    curl_multi_remove_handle(conexoes_.get(), pedido_.get());
    reserva_->devolver(std::move(conexoes_));
  }

  Resultado<> enviar(const std::vector<std::string>& cabecalhos) {
    if (!configurar(cabecalhos)) return erro_do_pedido(FALHA_AO_MONTAR, url_);
    avancar_ate([&] { return status_ != 0; });
    if (status_ == 0) {
      const bool no_desvio = fim_ == CURLE_TOO_MANY_REDIRECTS || fim_ == CURLE_UNSUPPORTED_PROTOCOL ||
                             fim_ == CURLE_URL_MALFORMAT;
      return erro_do_pedido(desviado_ && no_desvio ? FALHA_AO_REDIRECIONAR : FALHA_AO_ENVIAR, url_);
    }
    inicio_da_etapa_ = Relogio::now();
    return {};
  }

  int status() const { return status_; }

  Resultado<std::string_view> proximo_pedaco() {
    avancar_ate([&] { return !recebido_.empty(); });
    if (recebido_.empty() && fim_ != CURLE_OK) return erro_do_pedido(FALHA_NO_CORPO, url_);
    entregue_.clear();
    entregue_.swap(recebido_);
    return std::string_view(entregue_);
  }

 private:
  bool configurar(const std::vector<std::string>& cabecalhos) {
    for (const std::string& linha : cabecalhos) {
      cabecalhos_.reset(curl_slist_append(cabecalhos_.release(), linha.c_str()));
    }
    const auto opcao = [&](CURLoption qual, auto valor) {
      return curl_easy_setopt(pedido_.get(), qual, valor) == CURLE_OK;
    };
    const long conexao_ms = prazos_.conexao ? static_cast<long>(prazos_.conexao->count()) : 0;
    return pedido_ && conexoes_ && opcao(CURLOPT_URL, url_.c_str()) &&
           opcao(CURLOPT_HTTPHEADER, cabecalhos_.get()) &&
           opcao(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1}) &&
           opcao(CURLOPT_PROTOCOLS_STR, "http,https") && opcao(CURLOPT_REDIR_PROTOCOLS_STR, "http,https") &&
           opcao(CURLOPT_FOLLOWLOCATION, 1L) && opcao(CURLOPT_MAXREDIRS, MAXIMO_DE_REDIRECIONAMENTOS) &&
           opcao(CURLOPT_CONNECTTIMEOUT_MS, conexao_ms) && opcao(CURLOPT_NOSIGNAL, 1L) &&
           // Giving up must not wait for a name look-up that hangs.
           opcao(CURLOPT_QUICK_EXIT, 1L) &&
           // On Windows a revocation list that is out of reach would otherwise stop every download.
           opcao(CURLOPT_SSL_OPTIONS, long{CURLSSLOPT_REVOKE_BEST_EFFORT}) &&
           opcao(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) && opcao(CURLOPT_BUFFERSIZE, BYTES_POR_LEITURA) &&
           opcao(CURLOPT_HEADERFUNCTION, &ao_receber_cabecalho) && opcao(CURLOPT_HEADERDATA, this) &&
           opcao(CURLOPT_WRITEFUNCTION, &ao_receber_corpo) && opcao(CURLOPT_WRITEDATA, this) &&
           curl_multi_add_handle(conexoes_.get(), pedido_.get()) == CURLM_OK;
  }

  static size_t ao_receber_cabecalho(char* linha, size_t, size_t tamanho, void* contexto) {
    auto& eu = *static_cast<Transferencia*>(contexto);
    eu.ultimo_sinal_ = Relogio::now();
    if (linha[0] == '\r' || linha[0] == '\n') eu.ao_fim_de_cabeca();
    return tamanho;
  }

  // Interim answers and redirects have heads too; the one that counts is the last.
  void ao_fim_de_cabeca() {
    long status = 0;
    curl_easy_getinfo(pedido_.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_header* destino = nullptr;
    if (status / 100 == 3 &&
        curl_easy_header(pedido_.get(), "Location", 0, CURLH_HEADER, -1, &destino) == CURLHE_OK &&
        destino->value[0] > ' ') {
      desviado_ = true;
    } else if (status >= 200) {
      status_ = static_cast<int>(status);
    }
  }

  static size_t ao_receber_corpo(char* bytes, size_t, size_t tamanho, void* contexto) {
    static_cast<Transferencia*>(contexto)->recebido_.append(bytes, tamanho);
    return tamanho;
  }

  // Comes back when `chegou` holds or the transfer has ended.
  void avancar_ate(auto chegou) {
    ultimo_sinal_ = Relogio::now();
    while (!chegou() && !fim_) {
      const auto limite =
          std::min({vencimento(prazos_.total, inicio_), vencimento(prazos_.etapa, inicio_da_etapa_),
                    vencimento(prazos_.leitura, ultimo_sinal_)});
      const auto resta = std::chrono::ceil<std::chrono::milliseconds>(limite - Relogio::now());
      if (resta.count() <= 0) {
        fim_ = CURLE_OPERATION_TIMEDOUT;
      } else {
        dar_um_passo(std::min(resta, MAIOR_ESPERA));
      }
    }
  }

  void dar_um_passo(std::chrono::milliseconds espera) {
    int quantas = 0;
    if (curl_multi_poll(conexoes_.get(), nullptr, 0, static_cast<int>(espera.count()), nullptr) != CURLM_OK ||
        curl_multi_perform(conexoes_.get(), &quantas) != CURLM_OK) {
      fim_ = CURLE_RECV_ERROR;
    } else if (const CURLMsg* aviso = curl_multi_info_read(conexoes_.get(), &quantas)) {
      fim_ = aviso->data.result;
    }
  }

  const std::shared_ptr<ReservaDeConexoes> reserva_;
  const Prazos prazos_;
  const std::string url_;
  Conexoes conexoes_ = reserva_->emprestar();
  Dono<curl_slist*, curl_slist_free_all> cabecalhos_;
  const Dono<CURL*, curl_easy_cleanup> pedido_{curl_easy_init()};

  const Relogio::time_point inicio_ = Relogio::now();
  Relogio::time_point inicio_da_etapa_ = inicio_;
  Relogio::time_point ultimo_sinal_;

  bool desviado_ = false;
  int status_ = 0;
  Bytes recebido_, entregue_;
  std::optional<CURLcode> fim_;
};

RespostaHttp::RespostaHttp(std::unique_ptr<Transferencia> transferencia)
    : transferencia_(std::move(transferencia)) {}
RespostaHttp::RespostaHttp(RespostaHttp&&) noexcept = default;
RespostaHttp::~RespostaHttp() = default;

int RespostaHttp::status() const { return transferencia_->status(); }

Resultado<std::string_view> RespostaHttp::proximo_pedaco() { return transferencia_->proximo_pedaco(); }

Resultado<Bytes> RespostaHttp::corpo_inteiro() {
  return se_couber([&]() -> Resultado<Bytes> {
    for (Bytes corpo;;) {
      const auto pedaco = proximo_pedaco();
      if (!pedaco) return pedaco.erro();
      if (pedaco->empty()) return corpo;
      corpo += *pedaco;
    }
  });
}

ClienteHttp::ClienteHttp(const Prazos& prazos)
    : prazos_(prazos), reserva_(std::make_shared<ReservaDeConexoes>()) {}

Resultado<ClienteHttp> ClienteHttp::criar(const Prazos& prazos) {
  static const CURLcode iniciada = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (iniciada != CURLE_OK) return Erro{FALHA_AO_MONTAR};
  return ClienteHttp(prazos);
}

Resultado<RespostaHttp> ClienteHttp::get(std::string_view url,
                                         const std::vector<std::string>& cabecalhos) const {
  const auto alvo = Url::analisar(url);
  if (!alvo) return Erro{FALHA_AO_MONTAR};
  if (!alvo->http_ou_https()) return erro_do_pedido(FALHA_AO_MONTAR, alvo->texto);
  auto transferencia = std::make_unique<Transferencia>(reserva_, prazos_, alvo->texto);
  if (const auto enviado = transferencia->enviar(cabecalhos); !enviado) return enviado.erro();
  return RespostaHttp(std::move(transferencia));
}

Resultado<Bytes> ClienteHttp::buscar(std::string_view url, const std::vector<std::string>& cabecalhos) const {
  auto resposta = get(url, cabecalhos);
  if (!resposta) return resposta.erro();
  if (!status_de_sucesso(resposta->status())) return erro_de_status(resposta->status());
  return resposta->corpo_inteiro();
}

}  // namespace lunaveil
