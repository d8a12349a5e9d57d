#include <openssl/evp.h>

#include "base/codificacao.h"
#include "plataforma/fatal.h"
#include "plataforma/sha256.h"

namespace lunaveil {
namespace {

EVP_MD_CTX* evp(void* contexto) { return static_cast<EVP_MD_CTX*>(contexto); }

void exigir(bool sucesso) {
  if (!sucesso) parar_fatal("sha-256", "OpenSSL failed");
}

}  // namespace

void Sha256::Liberar::operator()(void* contexto) const { EVP_MD_CTX_free(evp(contexto)); }

Sha256::Sha256() : contexto_(EVP_MD_CTX_new()) {
  exigir(contexto_ && EVP_DigestInit_ex(evp(contexto_.get()), EVP_sha256(), nullptr));
}

void Sha256::acrescentar(std::string_view bytes) {
  exigir(EVP_DigestUpdate(evp(contexto_.get()), bytes.data(), bytes.size()));
}

std::string Sha256::terminar() {
  Bytes resumo(BYTES_DO_RESUMO, '\0');
  exigir(EVP_DigestFinal_ex(evp(contexto_.get()), reinterpret_cast<uint8_t*>(resumo.data()), nullptr));
  return bytes_em_hexadecimal(resumo);
}

}  // namespace lunaveil
