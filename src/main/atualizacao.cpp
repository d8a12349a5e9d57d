#include "main/atualizacao.h"

#include <atomic>

#include "ajustes_de_compilacao.h"
#include "base/leitor_json.h"
#include "base/texto.h"
#include "base/unicode.h"
#include "plataforma/ambiente.h"
#include "plataforma/assinatura.h"
#include "plataforma/processos.h"
#include "rede/cliente_http.h"

namespace lunaveil {
namespace {

constexpr size_t MENOR_INSTALADOR_BYTES = 100'000;
constexpr char INSTALADOR_INVALIDO[] = "instalador invalido";

std::string endereco_do_instalador(const Estado& estado) { return estado.base + "assets/Lunaveil-Setup.exe"; }

// Empty when the record names none.
std::string versao_do_registro(std::string_view corpo) {
  const std::string documento = reparar_utf8(corpo);
  LeitorJson leitor(documento);
  TextosJson membros = ler_membros_de_texto(leitor);
  return leitor.terminar() ? membros["versao"] : "";
}

// The version comes from outside and goes into a path and a command line.
Caminho caminho_do_instalador(std::string versao) {
  std::erase_if(versao, [](char c) { return c != '.' && !alfanumerico_ascii(c); });
  return juntar(pasta_temporaria(), "Lunaveil-Setup-" + versao + ".exe");
}

Resultado<> baixar_instalador(const std::string& url, const Caminho& destino,
                              std::chrono::milliseconds prazo_parado) {
  const auto cliente = ClienteHttp::criar({.leitura = prazo_parado});
  if (!cliente) return cliente.erro();
  const auto corpo = cliente->buscar(url);
  if (!corpo) return corpo.erro();
  if (corpo->size() < MENOR_INSTALADOR_BYTES || !corpo->starts_with("MZ")) return Erro{INSTALADOR_INVALIDO};
  return gravar_arquivo(destino, *corpo);
}

Resultado<> iniciar_instalador(const Caminho& instalador) {
  if (!assinatura_autentica(instalador, EDITOR_DO_INSTALADOR)) return Erro{INSTALADOR_INVALIDO};
  const auto programa = caminho_do_programa();
  if (!programa) return programa.erro();
  // The pings are a pause of two seconds, in which we exit.
  const std::string cadeia = '"' + ferramenta_do_sistema("ping.exe") + R"(" -n 3 127.0.0.1 >nul & ")" +
                             instalador + R"(" /S & start "" ")" + *programa + '"';
  return iniciar_cmd_oculto("/c \"" + cadeia + '"');
}

}  // namespace

Json em_json(const NovaVersao& nova) {
  EscritorJson json;
  json.abrir('{').nome("versao").texto(nova.versao).nome("atual").texto(nova.atual);
  return json.nome("url").texto(nova.url).fechar('}').terminar();
}

std::vector<uint64_t> partes_versao(std::string_view versao) {
  std::string texto = aparar(versao);
  texto.erase(0, texto.find_first_not_of('v'));
  std::vector<uint64_t> partes;
  for (std::string_view parte : dividir(texto, ".")) partes.push_back(ler_natural(parte).value_or(0));
  return partes;
}

Resultado<std::optional<NovaVersao>> novo_exe(const Estado& estado, std::chrono::milliseconds prazo) {
  const auto cliente = ClienteHttp::criar({.total = prazo});
  if (!cliente) return cliente.erro();
  const auto corpo = cliente->buscar(estado.base + "assets/Lunaveil-Setup.json", {"Cache-Control: no-cache"});
  const std::string versao = corpo ? versao_do_registro(*corpo) : "";
  std::optional<NovaVersao> nova;
  if (partes_versao(versao) > partes_versao(VERSAO_LANCADOR)) {
    nova = {versao, VERSAO_LANCADOR, endereco_do_instalador(estado)};
  }
  return nova;
}

Resultado<> atualizar_exe(const Estado& estado, const std::string& url, const std::string& versao,
                          std::chrono::milliseconds prazo_parado) {
  if (url != endereco_do_instalador(estado)) return Erro{"endereço do instalador inválido"};
  // A second call could rewrite the file between the first one's check and its start.
  static std::atomic<bool> em_curso = false;
  if (em_curso.exchange(true)) return Erro{"a atualização já está em andamento"};

  const Caminho instalador = caminho_do_instalador(versao);
  auto resultado = baixar_instalador(url, instalador, prazo_parado);
  if (resultado) resultado = iniciar_instalador(instalador);
  if (!resultado) em_curso = false;
  return resultado;
}

}  // namespace lunaveil
