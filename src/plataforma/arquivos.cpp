#include "plataforma/arquivos.h"

namespace lunaveil {

Resultado<Bytes> ler_arquivo(const Caminho& caminho) {
  const auto arquivo = ArquivoAberto::abrir(caminho);
  if (!arquivo) return arquivo.erro();
  const auto tamanho = arquivo->tamanho();
  if (!tamanho) return tamanho.erro();
  return se_couber([&]() -> Resultado<Bytes> {
    Bytes bytes(*tamanho, '\0');
    for (size_t feito = 0; feito < bytes.size();) {
      const auto lidos = arquivo->ler_em(feito, std::span(bytes).subspan(feito));
      if (!lidos) return lidos.erro();
      if (*lidos == 0) bytes.resize(feito);
      feito += *lidos;
    }
    return bytes;
  });
}

Resultado<> renomear(const Caminho& origem, const Caminho& destino) {
  Paciencia paciencia;
  return renomear(origem, destino, paciencia);
}

Resultado<> criar_pasta_de(const Caminho& arquivo) {
  return criar_pastas(arquivo.substr(0, arquivo.find_last_of(std::string{'/', SEPARADOR}) + 1));
}

}  // namespace lunaveil
