/*
 * Plays scripted HTTP answers to whatever connects. `Partilhado` holds the scripts and the request
 * log; each connection runs `atender` on its own thread, which reads a head, logs it, picks the
 * next script for its path and sends the answer in the parts that script asks for. The threads
 * share ownership of that state, so it can outlive the `ServicoFalso` object.
 */
#include "apoio/servico_falso.h"

#include <atomic>
#include <map>
#include <thread>

#include "apoio/soquete.h"
#include "base/codificacao.h"
#include "base/protegido.h"
#include "base/texto.h"

namespace lunaveil {

struct ServicoFalso::Partilhado {
  Roteiro proximo_roteiro(const PedidoVisto& pedido) {
    // Logged before the answer is chosen, so a request whose answer is held back can already be
    // seen.
    pedidos.com([&](auto& vistos) { vistos.push_back(pedido); });
    return roteiros.com([&](auto& por_caminho) {
      std::vector<Roteiro>& fila = por_caminho[decodificar_percentual(pedido.alvo)];
      const Roteiro roteiro = fila.empty() ? Roteiro{.status = 404} : fila.front();
      // The last script stays and repeats: with three, the fourth and fifth requests get the
      // third.
      if (fila.size() > 1) fila.erase(fila.begin());
      return roteiro;
    });
  }

  static void enviar_corpo(Soquete& soquete, std::string_view corpo, std::chrono::milliseconds gotejo) {
    if (gotejo.count() == 0) return soquete.enviar(corpo);
    for (char byte : corpo) {
      std::this_thread::sleep_for(gotejo);
      soquete.enviar({&byte, 1});
    }
  }

  void esperar_liberacao() const {
    while (!liberado) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void atender(Soquete soquete) {
    ++conexoes;
    for (std::string cabeca; !(cabeca = soquete.ler_ate("\r\n\r\n")).empty();) {
      const PedidoVisto pedido{std::string(dividir(cabeca, " ").at(1)), cabeca,
                               valor_do_cabecalho(cabeca, "Range")};
      Roteiro r = proximo_roteiro(pedido);
      if (r.status == 200 && !r.ignora_range && !pedido.range.empty()) {
        r.status = 206;
        // Makes the body start at the offset: `bytes=300-` reads as 300, as the number ends at the
        // dash, and a 1000-byte body leaves 700.
        r.corpo.erase(0, std::stoul(pedido.range.substr(sizeof "bytes=" - 1)));
      }
      if (r.retem_cabeca) esperar_liberacao();
      // Announces the whole remaining body even when `corta_apos` will cut it, which is how a
      // client can tell that bytes are missing.
      soquete.enviar(r.protocolo + ' ' + std::to_string(r.status) + " X\r\n" + r.cabecalhos +
                     "Content-Length: " + std::to_string(r.corpo.size()) + "\r\n\r\n");
      const size_t antes = r.corta_apos.value_or(r.retem_apos.value_or(r.corpo.size()));
      enviar_corpo(soquete, r.corpo.substr(0, antes), r.gotejo);
      // Returning drops the last handle on the socket, which closes the connection.
      if (r.corta_apos) return;
      if (r.retem_apos) esperar_liberacao();
      soquete.enviar(r.corpo.substr(antes));
    }
  }

  Protegido<std::map<std::string, std::vector<Roteiro>>> roteiros;
  Protegido<std::vector<PedidoVisto>> pedidos;
  std::atomic<int> conexoes = 0;
  // Never set back: after one `liberar`, later answers are no longer held.
  std::atomic<bool> liberado = false;
};

ServicoFalso::ServicoFalso()
    : partilhado_(std::make_shared<Partilhado>()),
      url_("http://127.0.0.1:" +
           std::to_string(Soquete::escutar(std::bind_front(&Partilhado::atender, partilhado_)))) {}

void ServicoFalso::servir(const std::string& caminho, std::vector<Roteiro> roteiros) {
  partilhado_->roteiros.com([&](auto& por_caminho) { por_caminho[caminho] = std::move(roteiros); });
}

void ServicoFalso::liberar() { partilhado_->liberado = true; }

std::vector<PedidoVisto> ServicoFalso::pedidos() const { return partilhado_->pedidos.copiar(); }

std::vector<std::string> ServicoFalso::ranges(const std::string& caminho) const {
  std::vector<std::string> vistos;
  for (const PedidoVisto& pedido : pedidos()) {
    if (decodificar_percentual(pedido.alvo) == caminho) vistos.push_back(pedido.range);
  }
  return vistos;
}

int ServicoFalso::conexoes() const { return partilhado_->conexoes; }

}  // namespace lunaveil
