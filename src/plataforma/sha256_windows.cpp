#include <windows.h>

#include <bcrypt.h>

#include "base/codificacao.h"
#include "base/texto.h"
#include "plataforma/fatal.h"
#include "plataforma/sha256.h"

namespace lunaveil {
namespace {

void exigir(NTSTATUS estado) {
  if (estado < 0) parar_fatal("sha-256", "BCrypt status 0x" + em_hexadecimal(static_cast<uint32_t>(estado)));
}

// Slow to open, so one serves the whole process.
BCRYPT_ALG_HANDLE algoritmo() {
  static const BCRYPT_ALG_HANDLE aberto = [] {
    BCRYPT_ALG_HANDLE novo = nullptr;
    exigir(BCryptOpenAlgorithmProvider(&novo, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    return novo;
  }();
  return aberto;
}

}  // namespace

void Sha256::Liberar::operator()(void* contexto) const { BCryptDestroyHash(contexto); }

Sha256::Sha256() {
  BCRYPT_HASH_HANDLE novo = nullptr;
  exigir(BCryptCreateHash(algoritmo(), &novo, nullptr, 0, nullptr, 0, 0));
  contexto_.reset(novo);
}

void Sha256::acrescentar(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::string_view parcela = bytes.substr(0, MAXLONG);
    exigir(BCryptHashData(contexto_.get(), reinterpret_cast<PUCHAR>(const_cast<char*>(parcela.data())),
                          static_cast<ULONG>(parcela.size()), 0));
    bytes.remove_prefix(parcela.size());
  }
}

std::string Sha256::terminar() {
  Bytes resumo(BYTES_DO_RESUMO, '\0');
  exigir(BCryptFinishHash(contexto_.get(), reinterpret_cast<PUCHAR>(resumo.data()), BYTES_DO_RESUMO, 0));
  return bytes_em_hexadecimal(resumo);
}

}  // namespace lunaveil
