#pragma once

#include <objbase.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "plataforma/win32.h"

// As much of COM as hosting the engine takes.
namespace lunaveil::com {

struct Soltar {
  void operator()(IUnknown* objeto) const { objeto->Release(); }
};

// Owns one reference.
template <class Interface>
using Ref = std::unique_ptr<Interface, Soltar>;

// A reference of our own to an object that was only lent.
template <class Interface>
Ref<Interface> reter(Interface* objeto) {
  if (objeto) objeto->AddRef();
  return Ref<Interface>(objeto);
}

// The method in slot `VAGA` of an interface's function table, so that those we never call need no
// declaration.
template <class Interface, int VAGA, class... Parametros>
struct Metodo {
  HRESULT operator()(Interface* objeto, Parametros... argumentos) const {
    using Funcao = HRESULT(__stdcall*)(Interface*, Parametros...);
    return (*reinterpret_cast<Funcao**>(objeto))[VAGA](objeto, argumentos...);
  }
};

// The object that a getter hands over; null when it fails.
template <class Interface, int VAGA, class Obtida>
Ref<Obtida> obter(Metodo<Interface, VAGA, Obtida**> metodo, Interface* objeto) {
  Obtida* obtida = nullptr;
  return Ref<Obtida>(SUCCEEDED(metodo(objeto, &obtida)) ? obtida : nullptr);
}

// Frees a string that was handed over.
inline std::string tomar_texto(LPWSTR recebido) {
  const std::string texto = recebido ? estreito(recebido) : "";
  CoTaskMemFree(recebido);
  return texto;
}

// The string that a getter hands over; empty when it fails.
template <class Interface, int VAGA>
std::string obter_texto(Metodo<Interface, VAGA, LPWSTR*> metodo, Interface* objeto) {
  LPWSTR texto = nullptr;
  return SUCCEEDED(metodo(objeto, &texto)) ? tomar_texto(texto) : "";
}

// The counted half of an object that we implement. `Final` adds its interface's methods as virtual functions
// in slot order; a virtual destructor would take slots.
template <class Final, const IID& ID>
class Objeto : public IUnknown {
 public:
  HRESULT __stdcall QueryInterface(REFIID pedido, void** saida) final {
    *saida = pedido == ID || pedido == IID_IUnknown ? reter<IUnknown>(this).release() : nullptr;
    return *saida ? S_OK : E_NOINTERFACE;
  }

  ULONG __stdcall AddRef() final { return ++referencias_; }

  ULONG __stdcall Release() final {
    const ULONG restam = --referencias_;
    if (restam == 0) delete static_cast<Final*>(this);
    return restam;
  }

 private:
  std::atomic<ULONG> referencias_ = 1;
};

// A completion or event handler. Its two arguments are only lent.
template <const IID& ID, class A, class B>
class Tratador final : public Objeto<Tratador<ID, A, B>, ID> {
 public:
  static Ref<Tratador> de(std::function<void(A, B)> funcao) {
    return Ref<Tratador>(new Tratador(std::move(funcao)));
  }

  virtual HRESULT __stdcall Invoke(A a, B b) {
    funcao_(a, b);
    return S_OK;
  }

 private:
  explicit Tratador(std::function<void(A, B)> funcao) : funcao_(std::move(funcao)) {}

  const std::function<void(A, B)> funcao_;
};

}  // namespace lunaveil::com
