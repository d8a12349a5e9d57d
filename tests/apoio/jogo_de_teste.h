/*
 * Gives updater tests a temporary game folder, a scripted service and the `Estado` that ties them
 * together. A test hosts files, publishes a manifest that lists them, then checks and downloads;
 * the run's events land in `eventos`, which the test can read while the run goes on.
 */
#pragma once

#include "apoio/apoio.h"
#include "apoio/servico_falso.h"
#include "atualizador/baixar.h"
#include "atualizador/caminhos.h"
#include "atualizador/instalado.h"
#include "atualizador/verificar.h"

namespace lunaveil {

// An empty game folder, and a service to install from.
class JogoDeTeste : public Test {
 protected:
  static constexpr char MANIFESTO[] = "/completo/completo.json";
  static constexpr TemposDoDownload DEPRESSA{.tique = 0ms, .intervalo_do_progresso = 5ms};

  static std::string no_servico(const Arquivo& arquivo) { return "/completo/arquivos/" + arquivo.u; }

  // Puts a file on the service. Its `p` is its `u` unless one is given.
  Arquivo hospedar(const std::string& u, const Bytes& conteudo, const std::string& p = "") {
    const Arquivo arquivo{p.empty() ? u : p, u, conteudo.size(), sha256(conteudo)};
    servico.servir(no_servico(arquivo), {{conteudo}});
    return arquivo;
  }

  void publicar(const std::string& versao, std::vector<Arquivo> arquivos,
                std::vector<std::string> grfs = {}) {
    // Serves the `lista` object cut out of a record's JSON. The cut starts at the first brace
    // after the key and drops the last character, the record's own closing brace, so `lista` must
    // be the record's last member.
    const Json registro = InstaladoEmCurso({"", {}, Lista{versao, 777, grfs, arquivos}}).json();
    const size_t inicio = registro.find('{', registro.find("\"lista\""));
    servico.servir(MANIFESTO, {{registro.substr(inicio, registro.size() - inicio - 1)}});
  }

  void gravar_parcial(const Arquivo& arquivo, std::string_view bytes) {
    pasta.gravar(".baixando/" + nome_parcial(arquivo), bytes);
  }

  std::optional<Bytes> parcial(const Arquivo& arquivo) {
    return pasta.ler(".baixando/" + nome_parcial(arquivo));
  }

  // One download run. Gives its last event, as "<name> <payload>".
  std::string rodar(const TemposDoDownload& tempos = DEPRESSA) {
    const auto anotar = [&](std::string_view evento, const Json& carga) {
      // The run must already count as over when its last event goes out, and as under way at each
      // progress event.
      EXPECT_EQ(estado.em_andamento, evento == "progresso") << evento;
      eventos.com([&](auto& vistos) { vistos.push_back(std::string(evento) + ' ' + carga); });
    };
    // Emptied first, so that the last event is this run's own.
    eventos.definir({});
    baixar(estado, anotar, tempos);
    return eventos.copiar().back();
  }

  // A check and then a run.
  std::string instalar(const TemposDoDownload& tempos = DEPRESSA) {
    EXPECT_EQ(desfecho(verificar(estado)), "ok");
    return rodar(tempos);
  }

  static constexpr char PRONTO[] = "pronto null";
  static std::string erro(const std::string& texto) { return "erro " + texto_json(texto); }

  ServicoFalso servico;
  PastaTemporaria pasta;
  // Built from `pasta` and `servico`, so it must stay declared after them.
  Estado estado{pasta.caminho(), servico.url() + '/', std::make_shared<IndicePublicado>()};
  Protegido<std::vector<std::string>> eventos;
};

using Arvore = std::map<std::string, Bytes>;

}  // namespace lunaveil
