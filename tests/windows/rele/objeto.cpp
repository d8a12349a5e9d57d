/*
 * Lets plain functions serve as COM methods, and ends the process when a rule is broken. A Tipo
 * fills its table with slots that end the program, then lays the three IUnknown methods and its
 * own over them; calls reach these through Guardado::chamar, which checks thread and count first.
 * Alheio goes the other way and holds an object of the program's. adotar_thread has to run before
 * an object is used, as thread_dona starts at 0.
 */
#include "objeto.h"

#include <cstdio>
#include <utility>

namespace rele {
namespace {

// More than the longest interface has.
constexpr int VAGAS = 128;
constexpr UINT SAIDA_POR_REGRA_QUEBRADA = 70;

DWORD thread_dona = 0;

IID ler_iid(const std::wstring& texto) {
  IID iid{};
  exigir(SUCCEEDED(IIDFromString((L'{' + texto + L'}').c_str(), &iid)), "an identifier is well formed");
  return iid;
}

HRESULT consultar(Objeto& objeto, const IID* iid, Objeto** saida) {
  *saida = *iid == objeto.tipo.iid || *iid == IID_IUnknown ? objeto.reter() : nullptr;
  return *saida ? S_OK : E_NOINTERFACE;
}

HRESULT reter(Objeto& objeto) { return objeto.reter()->referencias; }

HRESULT soltar(Objeto& objeto) { return objeto.soltar(); }

template <int VAGA>
HRESULT vaga_vazia(Objeto& objeto) {
  exigir(false, "slot " + std::to_string(VAGA) + " of " + objeto.tipo.nome + " is not to be called");
  return E_NOTIMPL;
}

template <int... VAGA>
std::vector<void*> tabela_vazia(std::integer_sequence<int, VAGA...>) {
  return {metodo<vaga_vazia<VAGA>>()...};
}

}  // namespace

void exigir(bool condicao, const std::string& regra) {
  if (condicao) return;
  std::fprintf(stderr, "relay: broken rule: %s\n", regra.c_str());
  // TerminateProcess runs no exit handlers, so nothing later would flush this.
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), SAIDA_POR_REGRA_QUEBRADA);
}

void adotar_thread() { thread_dona = GetCurrentThreadId(); }

Tipo::Tipo(std::string nome, const wchar_t* iid, const std::map<int, void*>& metodos)
    : nome(std::move(nome)),
      iid(ler_iid(iid)),
      tabela(tabela_vazia(std::make_integer_sequence<int, VAGAS>())) {
  tabela[0] = metodo<consultar>();
  tabela[1] = metodo<reter>();
  tabela[2] = metodo<soltar>();
  // Keys must lie from 0 to 127, as nothing checks them here; 0 to 2 would displace the IUnknown
  // methods.
  for (const auto& [vaga, funcao] : metodos) tabela[vaga] = funcao;
}

void Objeto::conferir_uso() const {
  exigir(GetCurrentThreadId() == thread_dona, tipo.nome + " is used on the thread that made it");
  exigir(referencias > 0, tipo.nome + " is not used after its last Release");
}

Objeto* Objeto::reter() {
  ++referencias;
  return this;
}

ULONG Objeto::soltar() {
  conferir_uso();
  return --referencias;
}

Alheio::Alheio(void* objeto, const wchar_t* iid) {
  exigir(objeto, "an object is given");
  auto* desconhecido = static_cast<IUnknown*>(objeto);
  void* obtido = nullptr;
  exigir(desconhecido->QueryInterface(IID_IDispatch, &obtido) == E_NOINTERFACE,
         "an object denies other interfaces");
  const std::wstring nome = iid;
  exigir(desconhecido->QueryInterface(ler_iid(nome), &obtido) == S_OK,
         "the object given has the interface " + std::string(nome.begin(), nome.end()));
  // QueryInterface has already added the count given back here. Copies of an Alheio share it, so
  // Release comes once, with the last copy.
  objeto_.reset(obtido, [](void* solto) { static_cast<IUnknown*>(solto)->Release(); });
}

}  // namespace rele
