#include "main/janela.h"

#include "ajustes_de_compilacao.h"
#include "plataforma/ambiente.h"

namespace lunaveil {

std::string formar_script_inicial(uint16_t porta) {
  return "window.VXConfigDesktop = { remoteClient: 'http://127.0.0.1:" + std::to_string(porta) +
         "/grf/', saveFiles: false, lunaveilExe: '" + VERSAO_LANCADOR + "' };";
}

std::string formar_argumentos_navegador() {
  std::string argumentos =
      "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection,BlockInsecurePrivateNetworkRequests,"
      "PrivateNetworkAccessSendPreflights,PrivateNetworkAccessRespectPreflightResults,"
      "LocalNetworkAccessChecks"
      " --autoplay-policy=no-user-gesture-required";
  if (const auto porta = ler_variavel("LV_DEPURAR")) argumentos += " --remote-debugging-port=" + *porta;
  return argumentos;
}

Resultado<> criar_janela(const std::string& script_inicial, const std::string& argumentos_navegador,
                         Aplicacao& aplicacao) {
  const Moldura moldura{
      .titulo = NOME_DO_PRODUTO, .tamanho = {1280, 760}, .tamanho_minimo = {960, 540}, .maximizada = true};
  return aplicacao.abrir_janela({
      .rotulo = ROTULO_DA_JANELA,
      .conteudo = "index.html",
      .moldura = moldura,
      .script_inicial = script_inicial,
      .argumentos_navegador = argumentos_navegador,
  });
}

}  // namespace lunaveil
