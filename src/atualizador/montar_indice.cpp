#include "atualizador/montar_indice.h"

#include "atualizador/caminhos.h"
#include "base/texto.h"
#include "grf/chave.h"
#include "plataforma/fatal.h"

namespace lunaveil {
namespace {

// The archives at the root, and the list of them, are containers and not entries of the game.
bool arquivo_solto(const Arquivo& arquivo) {
  const std::string nome = minusculas_ascii(arquivo.p);
  return nome.find('/') != nome.npos || !(nome.ends_with(".grf") || nome == "data.ini");
}

}  // namespace

void montar_indice(Estado& estado, const Lista& lista) {
  IndiceGrf indice;
  for (const std::string& nome : lista.grfs) {
    if (auto pacote = PacoteGrf::abrir(caminho_instalado(estado.pasta, nome))) {
      indice.pacotes.push_back(std::move(*pacote));
    } else {
      escrever_linha_de_erro("[Lunaveil] " + pacote.erro().texto);
    }
  }
  for (const Arquivo& arquivo : lista.arquivos) {
    if (!arquivo_solto(arquivo)) continue;
    indice.soltos[normalizar_chave(texto_em_bytes(arquivo.p))] = caminho_local(estado.pasta, arquivo);
  }
  estado.indice->publicar(std::move(indice));
}

}  // namespace lunaveil
