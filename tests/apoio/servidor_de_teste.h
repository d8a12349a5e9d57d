/*
 * Runs the local server against a temporary folder and a scripted remote, and speaks to it in raw
 * bytes. Archives reach the server through `vaga`, which `publicar` fills once the server is
 * running. Each request opens a connection of its own, and each answer that arrives is checked for
 * the fixed headers.
 */
#pragma once

#include "apoio/apoio.h"
#include "apoio/grf_de_teste.h"
#include "apoio/servico_falso.h"
#include "apoio/soquete.h"
#include "servidor/servidor.h"

namespace lunaveil {

struct RespostaLida {
  int status = 0;  // 0 when the connection ended without an answer
  std::string cabeca, corpo;

  std::string operator[](const std::string& nome) const { return valor_do_cabecalho(cabeca, nome); }
};

// The local server with an empty slot, a remote archive address behind it, and a raw client.
class ServidorDeTeste : public Test {
 protected:
  static constexpr char CABECALHOS_FIXOS[] =
      "Access-Control-Allow-Origin: *\r\nAccess-Control-Allow-Methods: GET, POST, OPTIONS\r\n"
      "Access-Control-Allow-Headers: *\r\nAccess-Control-Allow-Private-Network: true\r\n"
      "Cache-Control: no-store\r\n";

  void publicar(const std::vector<GrfDeTeste>& grfs, std::unordered_map<Bytes, Caminho> soltos = {}) {
    IndiceGrf indice{.pacotes = {}, .soltos = std::move(soltos)};
    for (const GrfDeTeste& grf : grfs) {
      // A new number each time, so that a later index never writes over the archive of an earlier
      // one.
      const Caminho caminho = pasta.gravar(std::to_string(++gravados_) + ".grf", grf.arquivo());
      indice.pacotes.push_back(std::move(*PacoteGrf::abrir(caminho)));
    }
    vaga->publicar(std::move(indice));
  }

  static RespostaLida ler_resposta(Soquete& soquete, bool com_corpo = true) {
    RespostaLida resposta;
    resposta.cabeca = soquete.ler_ate("\r\n\r\n");
    if (resposta.cabeca.empty()) return resposta;
    // The size counts the literal's final null, which makes up for the space: 9 characters are
    // skipped to reach the `200` of `HTTP/1.1 200`.
    resposta.status = std::stoi(resposta.cabeca.substr(sizeof "HTTP/1.1"));
    EXPECT_THAT(resposta.cabeca.substr(resposta.cabeca.find('\n') + 1), StartsWith(CABECALHOS_FIXOS));
    // The leading zero makes a missing length read as 0, and leaves `12` as 12.
    if (com_corpo) resposta.corpo = soquete.ler(std::stoul("0" + resposta["Content-Length"]));
    return resposta;
  }

  // Sends `bytes` as they are, and nothing more.
  RespostaLida cru(std::string_view bytes) {
    Soquete soquete = Soquete::conectar(porta);
    soquete.enviar(bytes);
    // Closes only the sending side, so the server sees the end of the request and can still
    // answer.
    soquete.encerrar_envio();
    return ler_resposta(soquete);
  }

  RespostaLida get(const std::string& alvo, const std::string& cabecalhos = "") {
    return cru("GET " + alvo + " HTTP/1.1\r\n" + cabecalhos + "\r\n");
  }

  RespostaLida post(const std::string& alvo, const std::string& corpo) {
    return cru("POST " + alvo + " HTTP/1.1\r\nContent-Length: " + std::to_string(corpo.size()) + "\r\n\r\n" +
               corpo);
  }

  PastaTemporaria pasta;
  ServicoFalso remoto;
  std::shared_ptr<IndicePublicado> vaga = std::make_shared<IndicePublicado>();
  // Starts the server, so it must stay below `remoto` and `vaga`, which it uses.
  uint16_t porta = iniciar_servidor(remoto.url() + "/remoto/", vaga);

 private:
  int gravados_ = 0;
};

}  // namespace lunaveil
