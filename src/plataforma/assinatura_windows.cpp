#include "plataforma/assinatura.h"
#include "plataforma/win32.h"

#include <softpub.h>
#include <wintrust.h>

namespace lunaveil {
namespace {

// Validity in time is WinVerifyTrust's to judge, as it knows the time stamp; revocation is not asked for.
constexpr DWORD FALHAS_TOLERADAS = CERT_TRUST_IS_NOT_TIME_VALID | CERT_TRUST_IS_NOT_TIME_NESTED |
                                   CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION;

std::wstring nome_do_titular(PCCERT_CONTEXT certificado) {
  const auto ler = [&](wchar_t* destino, size_t capacidade) {
    return CertGetNameStringW(certificado, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, destino,
                              static_cast<DWORD>(capacidade));
  };
  std::wstring nome(ler(nullptr, 0), L'\0');
  nome.resize(ler(nome.data(), nome.size()) - 1);
  return nome;
}

bool signatario_confiavel(HANDLE verificacao, std::string_view editor) {
  CRYPT_PROVIDER_DATA* dados = WTHelperProvDataFromStateData(verificacao);
  const CRYPT_PROVIDER_SGNR* signatario =
      dados ? WTHelperGetProvSignerFromChain(dados, 0, FALSE, 0) : nullptr;
  if (!signatario || !signatario->pChainContext || signatario->csCertChain == 0) return false;
  // WinVerifyTrust's own answer does not show an untrusted root everywhere.
  return (signatario->pChainContext->TrustStatus.dwErrorStatus & ~FALHAS_TOLERADAS) == 0 &&
         nome_do_titular(signatario->pasCertChain[0].pCert) == largo(editor);
}

}  // namespace

bool assinatura_autentica(const Caminho& programa, std::string_view editor) {
  if (editor.empty()) return false;
  const std::wstring caminho = largo(programa);
  WINTRUST_FILE_INFO arquivo{};
  arquivo.cbStruct = sizeof arquivo;
  arquivo.pcwszFilePath = caminho.c_str();
  WINTRUST_DATA pedido{};
  pedido.cbStruct = sizeof pedido;
  pedido.dwUIChoice = WTD_UI_NONE;
  pedido.fdwRevocationChecks = WTD_REVOKE_NONE;
  pedido.dwUnionChoice = WTD_CHOICE_FILE;
  pedido.pFile = &arquivo;

  const auto executar = [&](DWORD acao) {
    GUID politica = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    pedido.dwStateAction = acao;
    return WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &politica, &pedido) == ERROR_SUCCESS;
  };
  const bool autentica =
      executar(WTD_STATEACTION_VERIFY) && signatario_confiavel(pedido.hWVTStateData, editor);
  executar(WTD_STATEACTION_CLOSE);
  return autentica;
}

}  // namespace lunaveil
