#include "rede/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <optional>

#include "base/codificacao.h"
#include "base/dono.h"
#include "base/texto.h"

namespace lunaveil {
namespace {

constexpr bool entre(char c, std::string_view conjunto) { return conjunto.find(c) != conjunto.npos; }
constexpr bool controle_ou_branco(char c) { return static_cast<uint8_t>(c) <= ' '; }
constexpr bool visivel(char c) { return c > ' ' && c < 0x7F; }

// Only the schemes that the rules call special have one.
std::optional<uint64_t> porta_padrao(const std::string& esquema) {
  const std::map<std::string, uint64_t> portas{
      {"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443}, {"ftp", 21}};
  const auto achada = portas.find(esquema);
  return achada == portas.end() ? std::nullopt : std::optional(achada->second);
}

std::string limpar(std::string_view texto) {
  while (!texto.empty() && controle_ou_branco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && controle_ou_branco(texto.back())) texto.remove_suffix(1);
  std::string limpo(texto);
  std::erase_if(limpo, [](char c) { return entre(c, "\t\n\r"); });
  return limpo;
}

std::string_view tirar_ate(std::string_view& texto, std::string_view paradas) {
  const std::string_view tirado = texto.substr(0, texto.find_first_of(paradas));
  texto.remove_prefix(tirado.size());
  return tirado;
}

bool esquema_valido(std::string_view esquema) {
  return !esquema.empty() && letra_ascii(esquema.front()) &&
         std::ranges::all_of(esquema, [](char c) { return alfanumerico_ascii(c) || entre(c, "+-."); });
}

std::optional<uint64_t> numero_ipv4(std::string_view parte) {
  if (parte.starts_with("0x")) return parte.size() == 2 ? 0 : ler_digitos(parte.substr(2), 16);
  return ler_digitos(parte, parte.starts_with('0') ? 8 : 10);
}

// A host that ends in a number is an IPv4 address, of one to four numbers, or else an error.
Resultado<std::string> dominio_ou_ipv4(const std::string& host) {
  auto partes = dividir(host, ".");
  if (partes.size() > 1 && partes.back().empty()) partes.pop_back();
  const bool so_digitos = !partes.back().empty() && std::ranges::all_of(partes.back(), digito_ascii);
  if (!so_digitos && !numero_ipv4(partes.back())) return host;

  uint64_t endereco = 0;
  for (size_t i = 0; i < partes.size(); ++i) {
    const bool ultima = i + 1 == partes.size();
    const auto numero = numero_ipv4(partes[i]);
    if (i > 3 || !numero || *numero >> (ultima ? 32 - 8 * i : 8)) return Erro{"invalid IPv4 address"};
    endereco |= ultima ? *numero : *numero << (24 - 8 * i);
  }
  const auto byte = [&](int bits) { return std::to_string(endereco >> bits & 0xFF); };
  return byte(24) + '.' + byte(16) + '.' + byte(8) + '.' + byte(0);
}

bool ipv6_valido(const std::string& host) {
  const Dono<CURLU*, curl_url_cleanup> url(curl_url());
  return host.ends_with(']') && host.find('%') == host.npos &&
         curl_url_set(url.get(), CURLUPART_URL, ("http://" + host).c_str(), 0) == CURLUE_OK;
}

Resultado<std::string> ler_host(std::string_view texto) {
  if (texto.empty()) return Erro{"empty host"};
  if (texto.starts_with('[')) {
    std::string host = minusculas_ascii(texto);
    if (!ipv6_valido(host)) return Erro{"invalid IPv6 address"};
    return host;
  }
  const std::string host = minusculas_ascii(decodificar_percentual(texto));
  const auto proibido = [](char c) { return controle_ou_branco(c) || entre(c, "#%/:<>?@[\\]^|\x7F"); };
  if (std::ranges::any_of(host, proibido)) return Erro{"invalid domain character"};
  return dominio_ou_ipv4(host);
}

Resultado<std::string> ler_host_e_porta(std::string_view texto, std::optional<uint64_t> padrao) {
  const size_t dois_pontos = texto.find(':', texto.starts_with('[') ? texto.find(']') : 0);
  auto host = ler_host(texto.substr(0, dois_pontos));
  if (!host || dois_pontos == texto.npos || dois_pontos + 1 == texto.size()) return host;
  const auto porta = ler_digitos(texto.substr(dois_pontos + 1));
  if (!porta || *porta > UINT16_MAX) return Erro{"invalid port number"};
  return porta == padrao ? *host : *host + ':' + std::to_string(*porta);
}

// Takes "//user@host:port" off `resto`.
Resultado<> ler_autoridade(std::string_view& resto, Url& url) {
  const auto padrao = porta_padrao(url.esquema);
  resto.remove_prefix(padrao ? std::min(resto.find_first_not_of("/\\"), resto.size()) : 2);
  const std::string_view autoridade = tirar_ate(resto, padrao ? "/\\?#" : "/?#");
  url.texto += "//";
  if (autoridade.empty() && !padrao) return {};

  const size_t arroba = autoridade.rfind('@');
  const auto host = ler_host_e_porta(autoridade.substr(arroba + 1), padrao);
  if (!host) return host.erro();
  if (arroba != autoridade.npos) {
    const auto fica = [](char c) { return alfanumerico_ascii(c) || entre(c, "!$%&'()*+,-.:_~"); };
    url.texto += codificar_percentual(autoridade.substr(0, arroba), fica) + '@';
  }
  url.texto += *host;
  url.origem = url.esquema + "://" + *host;
  return {};
}

}  // namespace

Resultado<Url> Url::analisar(std::string_view texto) {
  const std::string limpo = limpar(texto);
  std::string_view resto = limpo;
  Url url;
  url.esquema = minusculas_ascii(tirar_ate(resto, ":"));
  if (resto.empty() || !esquema_valido(url.esquema)) return Erro{"relative URL without a base"};
  resto.remove_prefix(1);
  url.texto = url.esquema + ':';

  const bool especial = porta_padrao(url.esquema).has_value();
  if (especial || resto.starts_with("//")) {
    if (const auto lida = ler_autoridade(resto, url); !lida) return lida.erro();
  }

  url.caminho =
      codificar_percentual(tirar_ate(resto, "?#"), [](char c) { return visivel(c) && !entre(c, "\"<>`{}"); });
  if (especial) url.caminho = url.caminho.empty() ? "/" : substituir(url.caminho, "\\", "/");
  url.texto +=
      url.caminho + codificar_percentual(resto, [](char c) { return visivel(c) && !entre(c, "\"<>"); });
  return url;
}

}  // namespace lunaveil
