#include "grf/pacote.h"

#include <bit>
#include <cstring>

#include "base/texto.h"
#include "embaralho/embaralho.h"
#include "grf/chave.h"
#include "grf/inflar.h"

namespace lunaveil {
namespace {

constexpr std::string_view ASSINATURA = "Master of Magic";
constexpr size_t BYTES_DO_CABECALHO = 46, CAMPO_TABELA = 30, CAMPO_VERSAO = 42;
constexpr size_t BYTES_DA_CABECA_DA_TABELA = 8;

// A record's fields, counted from the NUL that ends its name.
constexpr size_t CAMPO_GRAVADO = 1, CAMPO_REAL = 9, CAMPO_MARCAS = 13, CAMPO_POSICAO = 14;
// Bit 0 marks a file; bits 1 and 2 mark the encrypted kinds, which we don't read.
constexpr int MARCAS_DE_TIPO = 7, ARQUIVO_SIMPLES = 1;

constexpr char PRIMEIRO_BYTE_ZLIB = 0x78;

// Below this, asking for the file's length costs more than a wasted buffer would.
constexpr size_t LEITURA_SEM_CONFERIR_BYTES = 1 << 20;

struct Formato {
  size_t bytes_da_posicao;
  size_t folga_antes_da_tabela;
};

std::optional<Formato> formato_da_versao(uint32_t versao) {
  if (versao == 0x200) return Formato{4, 0};
  if (versao == 0x300) return Formato{8, 4};
  return std::nullopt;
}

template <class Inteiro>
Inteiro ler_campo(std::string_view bytes, size_t onde) {
  static_assert(std::endian::native == std::endian::little);
  Inteiro valor;
  std::memcpy(&valor, bytes.data() + onde, sizeof valor);
  return valor;
}

uint64_t ler_posicao(std::string_view bytes, size_t onde, size_t largura) {
  return largura == 4 ? ler_campo<uint32_t>(bytes, onde) : ler_campo<uint64_t>(bytes, onde);
}

// Calls `visitar(nome, entrada)` for each plain file's record, up to the first incomplete record.
void percorrer_registros(std::string_view tabela, size_t bytes_da_posicao, auto visitar) {
  const size_t bytes_dos_campos = CAMPO_POSICAO + bytes_da_posicao;
  for (size_t z; (z = tabela.find('\0')) != tabela.npos && z + bytes_dos_campos <= tabela.size();
       tabela.remove_prefix(z + bytes_dos_campos)) {
    if ((tabela[z + CAMPO_MARCAS] & MARCAS_DE_TIPO) != ARQUIVO_SIMPLES) continue;
    visitar(tabela.substr(0, z), EntradaGrf{ler_posicao(tabela, z + CAMPO_POSICAO, bytes_da_posicao),
                                            ler_campo<uint32_t>(tabela, z + CAMPO_GRAVADO),
                                            ler_campo<uint32_t>(tabela, z + CAMPO_REAL)});
  }
}

}  // namespace

Resultado<Bytes> ler_exato_em(const ArquivoAberto& arquivo, uint64_t posicao, size_t quantidade) {
  const auto cortado = [] { return Erro{"GRF cortado"}; };
  if (quantidade > LEITURA_SEM_CONFERIR_BYTES) {
    const auto tamanho = arquivo.tamanho();
    if (!tamanho) return tamanho.erro();
    if (somar_saturando(posicao, quantidade) > *tamanho) return cortado();
  }
  return se_couber([&]() -> Resultado<Bytes> {
    Bytes bytes(quantidade, '\0');
    for (size_t feito = 0; feito < quantidade;) {
      const auto lidos = arquivo.ler_em(posicao + feito, std::span(bytes).subspan(feito));
      if (!lidos) return lidos.erro();
      if (*lidos == 0) return cortado();
      feito += *lidos;
    }
    return bytes;
  });
}

Resultado<Bytes> PacoteGrf::ler_trecho(uint64_t posicao, size_t quantidade) const {
  auto bytes = ler_exato_em(arquivo_aberto_, posicao, quantidade);
  if (bytes && embaralhado_) embaralhar(*bytes, posicao);
  return bytes;
}

Resultado<Bytes> PacoteGrf::ler_cabecalho(const Caminho& caminho) {
  auto cabecalho = ler_exato_em(arquivo_aberto_, 0, BYTES_DO_CABECALHO);
  if (!cabecalho || cabecalho->starts_with(ASSINATURA)) return cabecalho;
  embaralhado_ = true;
  embaralhar(*cabecalho, 0);
  if (!cabecalho->starts_with(ASSINATURA)) return Erro{caminho + ": nao e um GRF"};
  return cabecalho;
}

Resultado<Bytes> PacoteGrf::ler_tabela(const Caminho& caminho, uint64_t posicao) const {
  const auto cabeca = ler_trecho(posicao, BYTES_DA_CABECA_DA_TABELA);
  if (!cabeca) return cabeca.erro();
  const auto corpo = ler_trecho(posicao + BYTES_DA_CABECA_DA_TABELA, ler_campo<uint32_t>(*cabeca, 0));
  if (!corpo) return corpo.erro();
  auto tabela = inflar(*corpo, ler_campo<uint32_t>(*cabeca, 4));
  if (!tabela) return Erro{caminho + ": tabela: " + tabela.erro().texto};
  return tabela;
}

void PacoteGrf::indexar(Bytes tabela, size_t bytes_da_posicao) {
  size_t quantos = 0;
  percorrer_registros(tabela, bytes_da_posicao, [&](auto&&...) { ++quantos; });
  nomes_.reserve(quantos);
  entradas_.reserve(quantos);

  tabela_ = std::make_unique<const Bytes>(std::move(tabela));
  tabela_em_chaves_ = std::make_unique<const Bytes>(normalizar_chave(*tabela_));
  percorrer_registros(*tabela_, bytes_da_posicao, [&](std::string_view nome, const EntradaGrf& entrada) {
    nomes_.push_back(nome);
    const char* chave = tabela_em_chaves_->data() + (nome.data() - tabela_->data());
    entradas_.try_emplace(std::string_view(chave, nome.size()), entrada);
  });
}

Resultado<PacoteGrf> PacoteGrf::abrir(const Caminho& caminho) {
  auto arquivo = ArquivoAberto::abrir(caminho);
  if (!arquivo) return Erro{caminho + ": " + arquivo.erro().texto};
  PacoteGrf pacote(std::move(*arquivo));

  const auto cabecalho = pacote.ler_cabecalho(caminho);
  if (!cabecalho) return cabecalho.erro();
  const auto versao = ler_campo<uint32_t>(*cabecalho, CAMPO_VERSAO);
  const auto formato = formato_da_versao(versao);
  if (!formato) return Erro{caminho + ": versao 0x" + em_hexadecimal(versao) + " nao suportada"};

  auto tabela =
      pacote.ler_tabela(caminho, BYTES_DO_CABECALHO + formato->folga_antes_da_tabela +
                                     ler_posicao(*cabecalho, CAMPO_TABELA, formato->bytes_da_posicao));
  if (!tabela) return tabela.erro();
  return se_couber([&]() -> Resultado<PacoteGrf> {
    pacote.indexar(std::move(*tabela), formato->bytes_da_posicao);
    return std::move(pacote);
  });
}

std::optional<Bytes> PacoteGrf::ler(std::string_view chave) const {
  const auto achada = entradas_.find(chave);
  if (achada == entradas_.end()) return std::nullopt;
  const EntradaGrf& entrada = achada->second;
  if (entrada.posicao > UINT64_MAX - BYTES_DO_CABECALHO) return std::nullopt;

  auto gravado = ler_trecho(entrada.posicao + BYTES_DO_CABECALHO, entrada.tamanho_gravado);
  if (!gravado) return std::nullopt;
  const bool parece_zlib = gravado->size() >= 2 && gravado->front() == PRIMEIRO_BYTE_ZLIB;
  if (entrada.tamanho_gravado == entrada.tamanho_real && !parece_zlib) return std::move(*gravado);

  auto inflado = inflar(*gravado, entrada.tamanho_real);
  if (!inflado) return std::nullopt;
  return std::move(*inflado);
}

}  // namespace lunaveil
