#include <cstdlib>

#include "atualizador/estado.h"
#include "main/ajustes.h"
#include "main/comandos.h"
#include "main/contexto.h"
#include "main/janela.h"
#include "servidor/servidor.h"

int main() {
  using namespace lunaveil;

  Ajustes ajustes = ler_ajustes();
  const auto indice = std::make_shared<IndicePublicado>();
  const uint16_t porta = iniciar_servidor(std::move(ajustes.url_grf), indice);
  Aplicacao::Programa programa{
      .estado = std::make_shared<Estado>(std::move(ajustes.pasta), std::move(ajustes.base), indice),
      .ao_comando = despachar_comando,
      .ao_iniciar =
          std::bind_front(criar_janela, formar_script_inicial(porta), formar_argumentos_navegador()),
  };
  ContextoAplicacao contexto = criar_contexto();
  auto motor = criar_motor("erro ao abrir o Lunaveil");
  const auto aplicacao =
      std::make_shared<Aplicacao>(std::move(programa), std::move(contexto), std::move(motor));

  // No clean-up: the server and perhaps a download are still running, and what they wrote is already safe.
  std::_Exit(aplicacao->rodar());
}
