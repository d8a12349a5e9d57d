#include "atualizador/registros.h"

#include <algorithm>
#include <bitset>

#include "base/bytes.h"
#include "base/leitor_json.h"

namespace lunaveil {
namespace {

struct Campo {
  std::string_view nome;
  std::function<void()> ler;
  bool obrigatorio = true;
};
using Campos = std::initializer_list<Campo>;

constexpr std::string_view esperado_arquivo = "struct Arquivo";
constexpr std::string_view esperado_lista = "struct Lista";
constexpr std::string_view esperado_instalado = "struct Instalado";

void ler_por_nome(LeitorJson& leitor, Campos campos) {
  std::bitset<8> vistos;
  leitor.membros([&](const std::string& nome) {
    const Campo* campo = std::ranges::find(campos, nome, &Campo::nome);
    if (campo == campos.end()) return leitor.pular();
    const auto qual = static_cast<size_t>(campo - campos.begin());
    if (vistos[qual]) return leitor.falhar("duplicate field `" + nome + "`");
    vistos.set(qual);
    campo->ler();
  });
  for (size_t qual = 0; const Campo& campo : campos) {
    if (!vistos[qual++] && campo.obrigatorio)
      leitor.falhar("missing field `" + std::string(campo.nome) + "`");
  }
}

void ler_por_posicao(LeitorJson& leitor, std::string_view esperado, Campos campos) {
  const size_t lidos = leitor.tupla(campos.size(), [&](size_t qual) { campos.begin()[qual].ler(); });
  if (lidos == campos.size()) return;
  leitor.falhar("invalid length " + std::to_string(lidos) + ", expected " + std::string(esperado) + " with " +
                std::to_string(campos.size()) + " elements");
}

void ler_registro(LeitorJson& leitor, std::string_view esperado, Campos campos) {
  switch (leitor.tipo()) {
    case LeitorJson::Tipo::objeto: return ler_por_nome(leitor, campos);
    case LeitorJson::Tipo::lista: return ler_por_posicao(leitor, esperado, campos);
    default: return leitor.recusar_tipo(esperado);
  }
}

void ler_arquivos(LeitorJson& leitor, std::vector<Arquivo>& arquivos) {
  leitor.elementos([&] {
    Arquivo& arquivo = arquivos.emplace_back();
    ler_registro(leitor, esperado_arquivo,
                 {{"p", [&] { arquivo.p = leitor.texto(); }},
                  {"u", [&] { arquivo.u = leitor.texto(); }},
                  {"t", [&] { arquivo.t = leitor.natural(); }},
                  {"h", [&] { arquivo.h = leitor.texto(); }}});
  });
}

void ler(LeitorJson& leitor, Lista& lista) {
  ler_registro(leitor, esperado_lista,
               {{"versao", [&] { lista.versao = leitor.texto(); }},
                {"total", [&] { lista.total = leitor.natural(); }},
                {"grfs", [&] { leitor.elementos([&] { lista.grfs.push_back(leitor.texto()); }); }},
                {"arquivos", [&] { ler_arquivos(leitor, lista.arquivos); }}});
}

void ler(LeitorJson& leitor, Instalado& instalado) {
  const auto ler_mapa = [&] {
    leitor.membros([&](std::string p) { instalado.arquivos[std::move(p)] = leitor.texto(); });
  };
  const auto ler_lista_ou_nulo = [&] {
    if (leitor.tipo() == LeitorJson::Tipo::nulo) return leitor.pular();
    ler(leitor, instalado.lista.emplace());
  };
  ler_registro(leitor, esperado_instalado,
               {{"versao", [&] { instalado.versao = leitor.texto(); }},
                {"arquivos", ler_mapa},
                {.nome = "lista", .ler = ler_lista_ou_nulo, .obrigatorio = false}});
}

template <class Registro>
Resultado<Registro> ler_documento(std::string_view documento) {
  return se_couber([&]() -> Resultado<Registro> {
    LeitorJson leitor(documento);
    Registro registro;
    ler(leitor, registro);
    if (const auto fim = leitor.terminar(); !fim) return fim.erro();
    return registro;
  });
}

Json em_json(const Lista& lista) {
  EscritorJson json;
  json.abrir('{').nome("versao").texto(lista.versao).nome("total").natural(lista.total);
  json.nome("grfs").abrir('[');
  for (const std::string& nome : lista.grfs) json.texto(nome);
  json.fechar(']').nome("arquivos").abrir('[');
  for (const Arquivo& arquivo : lista.arquivos) {
    json.abrir('{').nome("p").texto(arquivo.p).nome("u").texto(arquivo.u);
    json.nome("t").natural(arquivo.t).nome("h").texto(arquivo.h).fechar('}');
  }
  return json.fechar(']').fechar('}').terminar();
}

}  // namespace

std::span<const Arquivo> arquivos_anteriores(const Instalado& instalado) {
  if (!instalado.lista) return {};
  return instalado.lista->arquivos;
}

Resultado<Lista> ler_lista(std::string_view documento) { return ler_documento<Lista>(documento); }

Resultado<Instalado> ler_instalado(std::string_view documento) { return ler_documento<Instalado>(documento); }

InstaladoEmCurso::InstaladoEmCurso(Instalado instalado) : registro_(std::move(instalado)) { reescrever(); }

void InstaladoEmCurso::reescrever() {
  EscritorJson json;
  json.abrir('{').nome("versao").texto(registro_.versao).nome("arquivos").abrir('{');
  for (const auto& [p, h] : registro_.arquivos) {
    inicio_do_hash_[p] = json.nome(p).tamanho();
    json.texto(h);
  }
  fim_dos_arquivos_ = json.tamanho();
  json.fechar('}').nome("lista").pronto(registro_.lista ? em_json(*registro_.lista) : JSON_NULO);
  json_ = json.fechar('}').terminar();
}

void InstaladoEmCurso::registrar(const std::string& p, const std::string& h) {
  const Json hash = texto_json(h), anterior = texto_json(std::exchange(registro_.arquivos[p], h));
  if (!inicio_do_hash_.contains(p)) {
    const Json nome = (inicio_do_hash_.empty() ? "" : ",") + texto_json(p) + ':';
    json_.insert(fim_dos_arquivos_, nome + hash);
    inicio_do_hash_[p] = fim_dos_arquivos_ + nome.size();
    fim_dos_arquivos_ += nome.size() + hash.size();
  } else if (hash.size() == anterior.size()) {
    json_.replace(inicio_do_hash_[p], hash.size(), hash);
  } else {
    reescrever();
  }
}

void InstaladoEmCurso::esquecer(const std::string& p, const std::string& h) {
  const auto entrada = registro_.arquivos.find(p);
  if (entrada == registro_.arquivos.end() || entrada->second != h) return;
  const size_t hash = inicio_do_hash_.extract(p).mapped();
  size_t inicio = hash - (texto_json(p) + ':').size(), fim = hash + texto_json(h).size();
  if (json_[inicio - 1] == ',') {
    --inicio;
  } else if (json_[fim] == ',') {
    ++fim;
  }
  json_.erase(inicio, fim - inicio);
  fim_dos_arquivos_ -= fim - inicio;
  for (auto& [outro, lugar] : inicio_do_hash_) {
    if (lugar > hash) lugar -= fim - inicio;
  }
  registro_.arquivos.erase(entrada);
}

uint64_t somar_tamanhos(const std::vector<Arquivo>& arquivos) {
  uint64_t soma = 0;
  for (const Arquivo& arquivo : arquivos) soma = somar_saturando(soma, arquivo.t);
  return soma;
}

}  // namespace lunaveil
