/*
 * Declares by hand the parts of the engine's COM interfaces that the program touches. What the
 * engine implements is an empty struct over `IUnknown`, called through `Metodo` constants that
 * pick a function by its slot. What the program implements, the options and the handlers, derives
 * from `com::Objeto` and is called by the engine through the same kind of table. The compiler
 * checks none of this against the engine, so slot numbers, parameter types, ids and the order of
 * virtual methods must match its binary interface exactly.
 */
#pragma once

#include <shlwapi.h>

#include <cstdint>
#include <string>

#include "casca/webview2/com.h"

// The little of WebView2's binary interface that we use. Methods keep the engine's names, to be looked up by.
namespace lunaveil::webview2 {

using com::Metodo;
using com::Tratador;

// Implemented by the engine.
struct Ambiente : IUnknown {};         // ICoreWebView2Environment
struct Controlador : IUnknown {};      // ICoreWebView2Controller
struct Visor : IUnknown {};            // ICoreWebView2
struct Mensagem : IUnknown {};         // ICoreWebView2WebMessageReceivedEventArgs
struct PedidoDeRecurso : IUnknown {};  // ICoreWebView2WebResourceRequestedEventArgs
struct Requisicao : IUnknown {};       // ICoreWebView2WebResourceRequest
struct Resposta : IUnknown {};         // ICoreWebView2WebResourceResponse

// clang-format off
inline constexpr IID ID_OPCOES               {0x2fde08a8, 0x1e9a, 0x4766, {0x8c, 0x05, 0x95, 0xa9, 0xce, 0xb9, 0xd1, 0xc5}};
// A handler's id is what its `QueryInterface` answers to, besides that of `IUnknown`; with a wrong
// one the engine would be told E_NOINTERFACE.
inline constexpr IID ID_AO_CRIAR_AMBIENTE    {0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
inline constexpr IID ID_AO_CRIAR_CONTROLADOR {0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
inline constexpr IID ID_AO_INSTALAR_SCRIPT   {0xb99369f3, 0x9b11, 0x47b5, {0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17}};
inline constexpr IID ID_AO_EXECUTAR_SCRIPT   {0x49511172, 0xcc67, 0x4bca, {0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc}};
inline constexpr IID ID_AO_PEDIR_RECURSO     {0xab00b74c, 0x15f1, 0x4646, {0x80, 0xe8, 0xe7, 0x63, 0x41, 0xd2, 0x5d, 0x71}};
inline constexpr IID ID_AO_RECEBER_MENSAGEM  {0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};
// clang-format on

using AoCriarAmbiente = Tratador<ID_AO_CRIAR_AMBIENTE, HRESULT, Ambiente*>;
using AoCriarControlador = Tratador<ID_AO_CRIAR_CONTROLADOR, HRESULT, Controlador*>;
using AoInstalarScript = Tratador<ID_AO_INSTALAR_SCRIPT, HRESULT, LPCWSTR>;
using AoExecutarScript = Tratador<ID_AO_EXECUTAR_SCRIPT, HRESULT, LPCWSTR>;
using AoPedirRecurso = Tratador<ID_AO_PEDIR_RECURSO, Visor*, PedidoDeRecurso*>;
using AoReceberMensagem = Tratador<ID_AO_RECEBER_MENSAGEM, Visor*, Mensagem*>;

// ICoreWebView2EnvironmentOptions. Only the browser arguments are ours to say, and they never change.
class Opcoes final : public com::Objeto<Opcoes, ID_OPCOES> {
 public:
  explicit Opcoes(std::wstring argumentos) : argumentos_(std::move(argumentos)) {}

  // The virtual methods from here on fill slots 3 to 10, after the three of `IUnknown`, in the
  // order of their declaration. The engine calls them by position, so none may be moved, dropped
  // or put in between.
  virtual HRESULT __stdcall get_AdditionalBrowserArguments(LPWSTR* saida) {
    // The engine gets a copy from the COM allocator, which it frees itself, so `argumentos_` stays
    // ours.
    return SHStrDupW(argumentos_.c_str(), saida);
  }
  virtual HRESULT __stdcall put_AdditionalBrowserArguments(LPCWSTR) { return E_NOTIMPL; }
  virtual HRESULT __stdcall get_Language(LPWSTR* saida) {
    *saida = nullptr;
    return S_OK;
  }
  virtual HRESULT __stdcall put_Language(LPCWSTR) { return E_NOTIMPL; }
  // The oldest runtime that we accept: the first stable one.
  virtual HRESULT __stdcall get_TargetCompatibleBrowserVersion(LPWSTR* saida) {
    return SHStrDupW(L"86.0.616.0", saida);
  }
  virtual HRESULT __stdcall put_TargetCompatibleBrowserVersion(LPCWSTR) { return E_NOTIMPL; }
  virtual HRESULT __stdcall get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* saida) {
    *saida = FALSE;
    return S_OK;
  }
  virtual HRESULT __stdcall put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) { return E_NOTIMPL; }

 private:
  const std::wstring argumentos_;
};

// The loader's export "CreateCoreWebView2EnvironmentWithOptions".
using CriarAmbiente = HRESULT(__stdcall*)(PCWSTR pasta_do_motor, PCWSTR pasta_de_dados, Opcoes*,
                                          AoCriarAmbiente*);

using Inscricao = int64_t;
inline constexpr int FOCO_PELO_PROGRAMA = 0;
inline constexpr int TODOS_OS_RECURSOS = 0;

// The number is the method's slot, counted from 0 with `IUnknown` in slots 0 to 2, so 3 is an
// interface's first method of its own. The types after it are the parameters that follow the
// object.
inline constexpr Metodo<Ambiente, 3, HWND, AoCriarControlador*> CreateCoreWebView2Controller;
inline constexpr Metodo<Ambiente, 4, IStream*, int, LPCWSTR, LPCWSTR, Resposta**> CreateWebResourceResponse;

inline constexpr Metodo<Controlador, 4, BOOL> put_IsVisible;
inline constexpr Metodo<Controlador, 6, RECT> put_Bounds;
inline constexpr Metodo<Controlador, 12, int> MoveFocus;
inline constexpr Metodo<Controlador, 23> NotifyParentWindowPositionChanged;
inline constexpr Metodo<Controlador, 24> Close;
// Handing an object over through a last `**` parameter is the shape that `com::obter` takes, and
// the caller then owns a reference.
inline constexpr Metodo<Controlador, 25, Visor**> get_CoreWebView2;

inline constexpr Metodo<Visor, 5, LPCWSTR> Navigate;
inline constexpr Metodo<Visor, 27, LPCWSTR, AoInstalarScript*> AddScriptToExecuteOnDocumentCreated;
inline constexpr Metodo<Visor, 29, LPCWSTR, AoExecutarScript*> ExecuteScript;
inline constexpr Metodo<Visor, 34, AoReceberMensagem*, Inscricao*> add_WebMessageReceived;
inline constexpr Metodo<Visor, 55, AoPedirRecurso*, Inscricao*> add_WebResourceRequested;
// Without a filter that matches, the handler registered by the method above is not called for a
// request.
inline constexpr Metodo<Visor, 57, LPCWSTR, int> AddWebResourceRequestedFilter;

inline constexpr Metodo<Mensagem, 3, LPWSTR*> get_Source;
// Fails when the page posted something other than a string; `com::obter_texto` turns that into an
// empty one.
inline constexpr Metodo<Mensagem, 5, LPWSTR*> TryGetWebMessageAsString;

inline constexpr Metodo<PedidoDeRecurso, 3, Requisicao**> get_Request;
inline constexpr Metodo<PedidoDeRecurso, 5, Resposta*> put_Response;
inline constexpr Metodo<Requisicao, 3, LPWSTR*> get_Uri;

}  // namespace lunaveil::webview2
