#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "plataforma/arquivos.h"

namespace lunaveil {

// Exactly `quantidade` bytes from `posicao` on. A file that ends before them fails with "GRF cortado".
Resultado<Bytes> ler_exato_em(const ArquivoAberto& arquivo, uint64_t posicao, size_t quantidade);

struct EntradaGrf {
  uint64_t posicao;  // counted from the end of the header
  uint32_t tamanho_gravado;
  uint32_t tamanho_real;
};

// One open GRF archive, plain or scrambled. Any number of threads may read it.
class PacoteGrf {
 public:
  static Resultado<PacoteGrf> abrir(const Caminho& caminho);

  // The raw names of the file table, in its order, duplicates included.
  const std::vector<std::string_view>& nomes() const { return nomes_; }

  // The entry of a name key, unscrambled and inflated. One that can't be read counts as absent.
  std::optional<Bytes> ler(std::string_view chave) const;

 private:
  explicit PacoteGrf(ArquivoAberto arquivo) : arquivo_aberto_(std::move(arquivo)) {}

  Resultado<Bytes> ler_trecho(uint64_t posicao, size_t quantidade) const;
  Resultado<Bytes> ler_cabecalho(const Caminho& caminho);
  Resultado<Bytes> ler_tabela(const Caminho& caminho, uint64_t posicao) const;
  void indexar(Bytes tabela, size_t bytes_da_posicao);

  ArquivoAberto arquivo_aberto_;
  bool embaralhado_ = false;
  // The file table as stored and once more as name keys. The views below point into these, which spares an
  // allocation for every name.
  std::unique_ptr<const Bytes> tabela_, tabela_em_chaves_;
  std::vector<std::string_view> nomes_;
  boost::unordered_flat_map<std::string_view, EntradaGrf, std::hash<std::string_view>> entradas_;
};

}  // namespace lunaveil
