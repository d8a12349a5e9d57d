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

namespace {

// One request. A multi handle drives it, as libcurl's own time-outs don't cover ours.
class Transferencia {
 public:
  Transferencia(CURLM* conexoes, const Prazos& prazos, const std::string& url, const Receptor& receptor)
      : conexoes_(conexoes), prazos_(prazos), url_(url), receptor_(receptor) {}

  ~Transferencia() { curl_multi_remove_handle(conexoes_, pedido_.get()); }

  Resultado<> executar(const ClienteHttp::Linhas& cabecalhos) {
    if (!configurar(cabecalhos)) return erro_do_pedido(FALHA_AO_MONTAR, url_);
    // An answer is abandoned between steps, so one that came whole in a step leaves its connection reusable.
    while (!fim_ && !abandonada_) dar_um_passo();
    if (respondida_) {
      if (abandonada_ || fim_ == CURLE_OK) return {};
      return erro_do_pedido(FALHA_NO_CORPO, url_);
    }
    const bool no_desvio =
        fim_ == CURLE_TOO_MANY_REDIRECTS || fim_ == CURLE_UNSUPPORTED_PROTOCOL || fim_ == CURLE_URL_MALFORMAT;
    return erro_do_pedido(desviada_ && no_desvio ? FALHA_AO_REDIRECIONAR : FALHA_AO_ENVIAR, url_);
  }

 private:
  bool configurar(const ClienteHttp::Linhas& cabecalhos) {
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
           curl_multi_add_handle(conexoes_, pedido_.get()) == CURLM_OK;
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
        static_cast<uint8_t>(destino->value[0]) > ' ') {
      desviada_ = true;
    } else if (status >= 200 && !respondida_) {
      respondida_ = true;
      abandonada_ = !receptor_.cabeca(static_cast<int>(status));
      inicio_da_etapa_ = Relogio::now();
    }
  }

  // libcurl cuts what it reads into pieces too small to be worth a write each.
  static size_t ao_receber_corpo(char* bytes, size_t, size_t tamanho, void* contexto) {
    auto& eu = *static_cast<Transferencia*>(contexto);
    // What follows an interim answer that nobody asked for, such as 101, is no body.
    if (!eu.respondida_) return CURL_WRITEFUNC_ERROR;
    eu.recebido_.append(bytes, tamanho);
    if (std::ssize(eu.recebido_) >= BYTES_POR_LEITURA) eu.entregar();
    return tamanho;
  }

  void entregar() {
    if (recebido_.empty()) return;
    abandonada_ = abandonada_ || !receptor_.pedaco(recebido_);
    recebido_.clear();
    ultimo_sinal_ = Relogio::now();
  }

  void dar_um_passo() {
    const auto limite =
        std::min({vencimento(prazos_.total, inicio_), vencimento(prazos_.etapa, inicio_da_etapa_),
                  vencimento(prazos_.leitura, ultimo_sinal_)});
    const auto espera =
        std::min(std::chrono::ceil<std::chrono::milliseconds>(limite - Relogio::now()), MAIOR_ESPERA);
    int quantas = 0;
    if (espera.count() <= 0) {
      fim_ = CURLE_OPERATION_TIMEDOUT;
    } else if (curl_multi_poll(conexoes_, nullptr, 0, static_cast<int>(espera.count()), nullptr) !=
                   CURLM_OK ||
               curl_multi_perform(conexoes_, &quantas) != CURLM_OK) {
      fim_ = CURLE_RECV_ERROR;
    } else if (const CURLMsg* aviso = curl_multi_info_read(conexoes_, &quantas)) {
      fim_ = aviso->data.result;
    }
    entregar();
  }

  CURLM* const conexoes_;
  const Prazos& prazos_;
  const std::string& url_;
  const Receptor& receptor_;
  Dono<curl_slist*, curl_slist_free_all> cabecalhos_;
  const Dono<CURL*, curl_easy_cleanup> pedido_{curl_easy_init()};

  const Relogio::time_point inicio_ = Relogio::now();
  Relogio::time_point inicio_da_etapa_ = inicio_;
  Relogio::time_point ultimo_sinal_ = inicio_;

  bool desviada_ = false, respondida_ = false, abandonada_ = false;
  Bytes recebido_;
  std::optional<CURLcode> fim_;
};

}  // namespace

ClienteHttp::ClienteHttp(const Prazos& prazos)
    : prazos_(prazos), reserva_(std::make_shared<ReservaDeConexoes>()) {}

Resultado<ClienteHttp> ClienteHttp::criar(const Prazos& prazos) {
  static const CURLcode iniciada = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (iniciada != CURLE_OK) return Erro{FALHA_AO_MONTAR};
  return ClienteHttp(prazos);
}

Resultado<> ClienteHttp::receber(std::string_view url, const Linhas& cabecalhos,
                                 const Receptor& receptor) const {
  const auto alvo = Url::analisar(url);
  if (!alvo) return Erro{FALHA_AO_MONTAR};
  if (!alvo->http_ou_https()) return erro_do_pedido(FALHA_AO_MONTAR, alvo->texto);
  Conexoes conexoes = reserva_->emprestar();
  auto resultado = Transferencia(conexoes.get(), prazos_, alvo->texto, receptor).executar(cabecalhos);
  if (conexoes) reserva_->devolver(std::move(conexoes));
  return resultado;
}

Resultado<RespostaHttp> ClienteHttp::get(std::string_view url, const Linhas& cabecalhos) const {
  RespostaHttp resposta;
  Resultado<> guardado;
  const auto guardar = [&](std::string_view bytes) {
    guardado = se_couber([&]() -> Resultado<> {
      resposta.corpo += bytes;
      return {};
    });
    return static_cast<bool>(guardado);
  };
  const auto recebido = receber(
      url, cabecalhos, {[&](int status) { return status_de_sucesso(resposta.status = status); }, guardar});
  if (!recebido) return recebido.erro();
  if (!guardado) return guardado.erro();
  return resposta;
}

Resultado<Bytes> ClienteHttp::buscar(std::string_view url, const Linhas& cabecalhos) const {
  auto resposta = get(url, cabecalhos);
  if (!resposta) return resposta.erro();
  if (!status_de_sucesso(resposta->status)) return erro_de_status(resposta->status);
  return std::move(resposta->corpo);
}

}  // namespace lunaveil
