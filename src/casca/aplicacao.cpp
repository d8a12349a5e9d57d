#include "casca/aplicacao.h"

#include <cstdlib>
#include <thread>

#include "plataforma/fatal.h"
#include "rede/url.h"

namespace lunaveil {

Resultado<std::string> Invocacao::texto(const std::string& nome) const {
  const auto achado = chamada_.argumentos.find(nome);
  if (achado != chamada_.argumentos.end()) return achado->second;
  return Erro{"o comando " + comando() + " precisa de um texto no argumento " + nome};
}

void Invocacao::responder(const Resultado<Json>& resposta) const {
  aplicacao_->enviar_a_pagina_propria(script_de_resposta(chamada_.id, resposta));
}

int Aplicacao::rodar() {
  motor_->postar([this] {
    const auto iniciada = programa_.ao_iniciar(*this);
    if (!iniciada) parar_fatal("erro ao criar a janela", iniciada.erro().texto);
  });
  return motor_->rodar();
}

Resultado<> Aplicacao::abrir_janela(const DescricaoJanela& janela) {
  rotulo_da_janela_ = janela.rotulo;
  return motor_->abrir_janela({
      .moldura = janela.moldura,
      .icone = contexto_.icone,
      .identificador = contexto_.identificador,
      .argumentos_navegador = janela.argumentos_navegador,
      .script = script_de_abertura(motor_->funcao_de_envio(), janela.script_inicial),
      .url = motor_->origem_propria() + '/' + janela.conteudo,
      .ao_receber = std::bind_front(&Aplicacao::receber, this),
      .ao_pedir = std::bind_front(&Aplicacao::servir, this),
  });
}

void Aplicacao::emitir(std::string_view evento, const Json& carga) {
  enviar_a_pagina_propria(script_de_evento(evento, carga));
}

void Aplicacao::sair(int codigo) {
  if (!motor_->postar([this, codigo] { motor_->sair(codigo); })) std::_Exit(codigo);
}

void Aplicacao::receber(std::string_view remetente, std::string_view mensagem) {
  auto chamada = ler_chamada(mensagem);
  if (!chamada) return;
  const auto url = Url::analisar(remetente);
  const bool propria = url && url->origem == motor_->origem_propria();
  if (!chamada_admitida(contexto_.permissoes, {chamada->comando, rotulo_da_janela_}, propria)) {
    // The one thing that a foreign page is ever sent, and it holds only that page's own words.
    return motor_->executar_script(
        script_de_resposta(chamada->id, Erro{"comando não permitido: " + chamada->comando}));
  }

  const Invocacao invocacao(shared_from_this(), std::move(*chamada));
  if (invocacao.comando() == COMANDO_OUVIR) {
    // The page keeps its own listeners, so they go when it goes.
    invocacao.responder(Json(JSON_NULO));
  } else if (!programa_.ao_comando(invocacao)) {
    invocacao.responder(Erro{"comando desconhecido: " + invocacao.comando()});
  }
}

std::optional<ArquivoServido> Aplicacao::servir(std::string_view url) const {
  const auto pedida = Url::analisar(url);
  if (!pedida || pedida->origem != motor_->origem_propria()) return std::nullopt;
  return buscar_pagina(contexto_.paginas, pedida->caminho);
}

void Aplicacao::enviar_a_pagina_propria(std::string script) {
  motor_->postar([this, script = std::move(script)] {
    motor_->executar_script(apenas_na_origem(motor_->origem_propria(), script));
  });
}

void iniciar_tarefa(std::function<void()> tarefa) { std::thread(std::move(tarefa)).detach(); }

}  // namespace lunaveil
