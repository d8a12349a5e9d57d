// Not run on Windows: Wine's Schannel accepts any certificate.
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <csignal>
#include <future>

#include "apoio/apoio.h"
#include "apoio/soquete.h"
#include "base/dono.h"
#include "rede/cliente_http.h"

namespace lunaveil {
namespace {

// Valid and for the right host: being signed by itself is its only fault.
Dono<SSL_CTX*, SSL_CTX_free> contexto_autoassinado() {
  const Dono<EVP_PKEY*, EVP_PKEY_free> chave(EVP_EC_gen("P-256"));
  const Dono<X509*, X509_free> certificado(X509_new());
  X509_NAME* nome = X509_get_subject_name(certificado.get());
  X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("127.0.0.1"), -1, -1,
                             0);
  X509_set_issuer_name(certificado.get(), nome);
  X509_gmtime_adj(X509_getm_notBefore(certificado.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificado.get()), 3600);
  X509_set_pubkey(certificado.get(), chave.get());
  X509_sign(certificado.get(), chave.get(), EVP_sha256());
  Dono<SSL_CTX*, SSL_CTX_free> contexto(SSL_CTX_new(TLS_server_method()));
  SSL_CTX_use_certificate(contexto.get(), certificado.get());
  SSL_CTX_use_PrivateKey(contexto.get(), chave.get());
  return contexto;
}

TEST(ClienteHttp, RefusesAnUntrustedCertificate) {
  std::signal(SIGPIPE, SIG_IGN);
  const auto motivo = std::make_shared<std::promise<int>>();
  const uint16_t porta = Soquete::escutar([motivo](Soquete soquete) {
    const auto contexto = contexto_autoassinado();
    const Dono<SSL*, SSL_free> ligacao(SSL_new(contexto.get()));
    SSL_set_fd(ligacao.get(), static_cast<int>(soquete.descritor()));
    SSL_accept(ligacao.get());
    motivo->set_value_at_thread_exit(ERR_GET_REASON(ERR_get_error()));
  });
  const std::string url = "https://127.0.0.1:" + std::to_string(porta) + "/";
  EXPECT_EQ(desfecho(ClienteHttp::criar({})->get(url)), "error sending request for url (" + url + ")");
  EXPECT_EQ(motivo->get_future().get(), SSL_R_TLSV1_ALERT_UNKNOWN_CA);
}

}  // namespace
}  // namespace lunaveil
