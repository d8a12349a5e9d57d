#pragma once

#include <objbase.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// COM from both sides, as bare function tables. It shares no declaration with the program, so that a mistake
// there can't be repeated here.
namespace rele {

// Unless `condicao` holds, reports the broken rule and ends the program.
void exigir(bool condicao, const std::string& regra);

// The calling thread becomes the only one that may use our objects.
void adotar_thread();

struct Tipo {
  // A call of a slot that isn't among `metodos` ends the program.
  Tipo(std::string nome, const wchar_t* iid, const std::map<int, void*>& metodos);

  std::string nome;
  IID iid;
  std::vector<void*> tabela;
};

// Never freed, so that a use after the last Release is caught.
struct Objeto {
  explicit Objeto(const Tipo& seu_tipo) : tabela(seu_tipo.tabela.data()), tipo(seu_tipo) {}

  void conferir_uso() const;
  Objeto* reter();
  ULONG soltar();

  void* const* const tabela;
  const Tipo& tipo;
  ULONG referencias = 1;
};

template <auto FUNCAO>
struct Guardado;

template <class Dono, class... Parametros, HRESULT (*FUNCAO)(Dono&, Parametros...)>
struct Guardado<FUNCAO> {
  static HRESULT __stdcall chamar(Dono* objeto, Parametros... argumentos) {
    objeto->conferir_uso();
    return FUNCAO(*objeto, argumentos...);
  }
};

// A function as the content of a slot.
template <auto FUNCAO>
void* metodo() {
  return reinterpret_cast<void*>(&Guardado<FUNCAO>::chamar);
}

// A counted reference to an object of the program's.
class Alheio {
 public:
  Alheio() = default;
  // Ends the program unless the object has that interface and denies one that it can't have.
  Alheio(void* objeto, const wchar_t* iid);

  explicit operator bool() const { return objeto_ != nullptr; }

  template <class... Parametros>
  HRESULT chamar(int vaga, Parametros... argumentos) const {
    using Funcao = HRESULT(__stdcall*)(void*, Parametros...);
    return (*static_cast<Funcao**>(objeto_.get()))[vaga](objeto_.get(), argumentos...);
  }

 private:
  std::shared_ptr<void> objeto_;
};

}  // namespace rele
