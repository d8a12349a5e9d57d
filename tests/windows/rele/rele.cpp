// A WebView2Loader.dll for tests. It has no engine: what the program asks for goes to the test, which has a
// browser do it. It holds the program to the engine's rules, more strictly than the engine does.
#include <shlwapi.h>

#include <functional>
#include <regex>

#include "canal.h"
#include "objeto.h"

namespace rele {
namespace {

using std::to_string;

// Slots 0 to 2 of a handler are those of IUnknown; its one method of its own follows.
constexpr int INVOKE = 3;
constexpr HRESULT SEM_RUNTIME = static_cast<HRESULT>(0x80070002);

std::string utf8(LPCWSTR texto) {
  exigir(texto, "a text is given");
  // A length of -1 counts the terminator too, so "é" takes 3 bytes here; returning through c_str()
  // drops the last one.
  std::string saida(WideCharToMultiByte(CP_UTF8, 0, texto, -1, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, texto, -1, saida.data(), std::ssize(saida), nullptr, nullptr);
  return saida.c_str();
}

std::wstring utf16(const std::string& texto) {
  // UTF-8 never has fewer bytes than UTF-16 has units, so this is room enough: "é" is 2 bytes and
  // shrinks to 1 unit. Empty text converts to 0 units and stays empty.
  std::wstring saida(texto.size(), L'\0');
  saida.resize(MultiByteToWideChar(CP_UTF8, 0, texto.data(), std::ssize(texto), saida.data(), saida.size()));
  return saida;
}

// What is under way, by the number under which the test reports its end.
using Conclusao = std::function<void(HRESULT, const std::string& texto)>;
std::map<std::string, Conclusao> pendentes;

// Puts a fresh number after the first field, so {"executar", script} leaves as {"executar", "1",
// script}, and files the conclusion under it for receber to find. S_OK only says that the request
// went out; the result comes later, through the handler.
HRESULT pedir(Campos campos, Conclusao conclusao) {
  static int pedidos = 0;
  campos.insert(campos.begin() + 1, to_string(++pedidos));
  pendentes[campos[1]] = std::move(conclusao);
  enviar(campos);
  return S_OK;
}

// The object is only lent to the handler.
Conclusao entregar_novo(const Alheio& tratador, const Tipo& tipo) {
  // `tipo` is held by reference until the test answers, so it has to be a lasting one, such as the
  // constants below. After a failure the handler gets a null object.
  return [tratador, &tipo](HRESULT resultado, const std::string&) {
    Objeto* objeto = SUCCEEDED(resultado) ? new Objeto(tipo) : nullptr;
    tratador.chamar(INVOKE, resultado, objeto);
    if (objeto) objeto->soltar();
  };
}

// A program has one view.
struct {
  // Kept by criar_controlador, for mostrar and limitar to ask about visibility and DPI.
  HWND mae = nullptr;
  Objeto* controlador = nullptr;
  Objeto* visor = nullptr;
  Alheio ao_receber, ao_pedir;
  int scripts_por_instalar = 0;
} vista;

// The arguments of the two events

struct Resposta : Objeto {
  int status;
  std::string cabecalhos;
  IStream* corpo;
};

// Serves as a message's arguments, a request's arguments and the request itself; the Tipo decides
// which methods can be reached. Objeto must stay the first base, without virtual functions,
// because callers take the object's first pointer for its function table.
struct Evento : Objeto {
  std::string uri;
  std::string texto = {};
  Resposta* resposta = nullptr;
};

// SHStrDupW allocates with CoTaskMemAlloc, so the caller frees the text with CoTaskMemFree.
HRESULT dar_uri(Evento& evento, LPWSTR* saida) { return SHStrDupW(utf16(evento.uri).c_str(), saida); }

HRESULT dar_texto(Evento& evento, LPWSTR* saida) { return SHStrDupW(utf16(evento.texto).c_str(), saida); }

const Tipo MENSAGEM("WebMessageReceivedEventArgs", L"0f99a40c-e962-4207-9e92-e3d542eff849",
                    {{3, metodo<dar_uri>()}, {5, metodo<dar_texto>()}});
const Tipo REQUISICAO("WebResourceRequest", L"97055cd4-512c-4264-8b5f-e3f446cea6a5",
                      {{3, metodo<dar_uri>()}});
const Tipo RESPOSTA("WebResourceResponse", L"aafcc94f-fa27-48fd-97df-830ef75aaec9", {});

HRESULT dar_requisicao(Evento& evento, Evento** saida) {
  *saida = new Evento{Objeto(REQUISICAO), evento.uri};
  return S_OK;
}

HRESULT guardar_resposta(Evento& evento, Resposta* resposta) {
  // Guardado checks only the object that is called, not its arguments. The count added next keeps
  // the response valid after the program releases its own; servir gives it back.
  resposta->conferir_uso();
  resposta->reter();
  evento.resposta = resposta;
  return S_OK;
}

const Tipo PEDIDO("WebResourceRequestedEventArgs", L"453e667f-12c7-49d4-be6d-ddbe7956f57a",
                  {{3, metodo<dar_requisicao>()}, {5, metodo<guardar_resposta>()}});

// The view

HRESULT navegar(Objeto&, LPCWSTR url) {
  exigir(vista.scripts_por_instalar == 0, "Navigate waits until the creation script is in place");
  enviar({"navegar", utf8(url)});
  return S_OK;
}

HRESULT instalar_script(Objeto&, LPCWSTR script, void* conclusao) {
  const Alheio tratador(conclusao, L"b99369f3-9b11-47b5-bc6f-8e7895fcea17");
  // Counted until the test reports the end, whether good or bad. The conclusion lowers it before
  // calling the handler, so that the handler itself may navigate.
  ++vista.scripts_por_instalar;
  return pedir({"instalar", utf8(script)}, [tratador](HRESULT resultado, const std::string& id) {
    --vista.scripts_por_instalar;
    tratador.chamar(INVOKE, resultado, utf16(id).c_str());
  });
}

HRESULT executar_script(Objeto&, LPCWSTR script, void* conclusao) {
  const Alheio tratador(conclusao, L"49511172-cc67-4bca-9923-137112f4c4cc");
  return pedir({"executar", utf8(script)}, [tratador](HRESULT resultado, const std::string& json) {
    // The text is a temporary: the handler has to copy what it wants to keep.
    tratador.chamar(INVOKE, resultado, utf16(json).c_str());
  });
}

HRESULT ouvir_mensagens(Objeto&, void* tratador, int64_t* inscricao) {
  // A second registration replaces the first, and the old handler is released.
  vista.ao_receber = Alheio(tratador, L"57213f19-00e6-49fa-8e07-898ea01ecbd2");
  *inscricao = 1;
  return S_OK;
}

HRESULT ouvir_pedidos(Objeto&, void* tratador, int64_t* inscricao) {
  vista.ao_pedir = Alheio(tratador, L"ab00b74c-15f1-4646-80e8-e76341d25d71");
  *inscricao = 2;
  return S_OK;
}

HRESULT filtrar(Objeto&, LPCWSTR padrao, int contexto) {
  exigir(contexto == 0, "the filter is for every kind of resource");
  enviar({"filtrar", utf8(padrao)});
  return S_OK;
}

const Tipo VISOR("ICoreWebView2", L"76eceacb-0462-4d94-ac83-423a6793775e",
                 {{5, metodo<navegar>()},
                  {27, metodo<instalar_script>()},
                  {29, metodo<executar_script>()},
                  {34, metodo<ouvir_mensagens>()},
                  {55, metodo<ouvir_pedidos>()},
                  {57, metodo<filtrar>()}});

// The controller

HRESULT mostrar(Objeto&, BOOL visivel) {
  // Sent only when the controller is shown and its window is visible as well; hiding sends
  // nothing.
  if (visivel && IsWindowVisible(vista.mae)) enviar({"notar", "visivel"});
  return S_OK;
}

HRESULT limitar(Objeto&, RECT limites) {
  exigir(limites.left == 0 && limites.top == 0, "bounds are relative to the window");
  // With left and top at 0, right and bottom are the width and height: {0, 0, 800, 600} at 96 DPI
  // goes out as 800, 600, 96.
  enviar({"limitar", to_string(limites.right), to_string(limites.bottom),
          to_string(GetDpiForWindow(vista.mae))});
  return S_OK;
}

HRESULT focar(Objeto&, int motivo) {
  if (motivo == 0) enviar({"notar", "focada"});
  return S_OK;
}

HRESULT acompanhar_janela(Objeto&) {
  enviar({"notar", "movida"});
  return S_OK;
}

HRESULT fechar(Objeto&) {
  enviar({"notar", "fechada"});
  // Waits until the test has read "fechada". The handlers are let go only after this, when no
  // message can need them any more.
  desconectar();
  vista.ao_receber = vista.ao_pedir = {};
  return S_OK;
}

HRESULT dar_visor(Objeto& controlador, Objeto** saida) {
  // Noted here for disparar. The event handlers are registered on the view, which is obtained
  // here, so this is set before an event can reach one.
  vista.controlador = &controlador;
  // The relay keeps the first count for itself and gives the caller another at each call.
  if (!vista.visor) vista.visor = new Objeto(VISOR);
  *saida = vista.visor->reter();
  return S_OK;
}

const Tipo CONTROLADOR("Controller", L"4d00c0d1-9434-4eb6-8078-8697a560334f",
                       {{4, metodo<mostrar>()},
                        {6, metodo<limitar>()},
                        {12, metodo<focar>()},
                        {23, metodo<acompanhar_janela>()},
                        {24, metodo<fechar>()},
                        {25, metodo<dar_visor>()}});

// The environment

HRESULT criar_controlador(Objeto&, HWND mae, void* conclusao) {
  exigir(IsWindow(mae), "the view has a window");
  vista.mae = mae;
  return pedir({"criar_vista"},
               entregar_novo({conclusao, L"6c4819f3-c9b7-4260-8127-c9f5bde7f68c"}, CONTROLADOR));
}

HRESULT criar_resposta(Objeto&, IStream* corpo, int status, LPCWSTR motivo, LPCWSTR cabecalhos,
                       Resposta** saida) {
  exigir(!utf8(motivo).empty(), "a response has a reason phrase");
  // The body is read only after the event handler returns, so it needs a count of its own;
  // esvaziar gives it back. It may be null.
  if (corpo) corpo->AddRef();
  *saida = new Resposta{Objeto(RESPOSTA), status, utf8(cabecalhos), corpo};
  return S_OK;
}

const Tipo AMBIENTE("Environment", L"b96d755e-0319-4e92-a296-23436f46a1fc",
                    {{3, metodo<criar_controlador>()}, {4, metodo<criar_resposta>()}});

// Gives the browser arguments, having read the other options too.
std::string ler_opcoes(const Alheio& opcoes) {
  // Copies the text before freeing it, as the caller of such a method owns what it gets. A null
  // text reads as empty.
  const auto ler = [&](int vaga) {
    LPWSTR texto = nullptr;
    exigir(opcoes.chamar(vaga, &texto) == S_OK, "slot " + to_string(vaga) + " of the options gives a text");
    const std::string lido = texto ? utf8(texto) : "";
    CoTaskMemFree(texto);
    return lido;
  };
  exigir(ler(5).empty(), "the language is left to the system");
  exigir(std::regex_match(ler(7), std::regex(R"(\d+(\.\d+){3})")), "the oldest runtime has four numbers");
  // Starts as TRUE so that a method which succeeds without writing its answer is caught.
  BOOL conta_do_sistema = TRUE;
  exigir(opcoes.chamar(9, &conta_do_sistema) == S_OK && !conta_do_sistema, "single sign-on is off");
  return ler(3);
}

// What the test sends

void disparar(const Alheio& tratador, Evento& evento) {
  if (!tratador) return;
  exigir(vista.controlador->referencias > 0, "the controller is kept while the view is open");
  tratador.chamar(INVOKE, vista.visor, &evento);
  // The arguments were made with a count of 1, so anything above 0 here means that the handler
  // kept a reference.
  exigir(evento.soltar() == 0, "an event's arguments are only lent");
}

// Only after the handler has returned, as the engine does.
std::string esvaziar(IStream* fluxo) {
  if (!fluxo) return "";
  STATSTG fatos{};
  fluxo->Stat(&fatos, STATFLAG_NONAME);
  std::string bytes(fatos.cbSize.LowPart, '\0');
  ULONG lidos = 0;
  fluxo->Read(bytes.data(), fatos.cbSize.LowPart, &lidos);
  // Read begins at the stream's current position: ten bytes written without seeking back would
  // give 0 here, not 10.
  exigir(lidos == bytes.size(), "a response's stream is at its start");
  exigir(fluxo->Release() == 0, "a response's stream is released");
  return bytes;
}

void servir(const std::string& id, const std::string& uri) {
  Evento& evento = *new Evento{Objeto(PEDIDO), uri};
  disparar(vista.ao_pedir, evento);
  Resposta* resposta = evento.resposta;
  exigir(resposta, "a request for " + uri + " is answered, and so kept off the network");
  // Made with 1, raised to 2 by guardar_resposta, lowered to 1 by the program's Release, and 0
  // here. Objects are never freed, so the fields can still be read below.
  exigir(resposta->soltar() == 0, "a response is released");
  enviar({"responder", id, to_string(resposta->status), resposta->cabecalhos, esvaziar(resposta->corpo)});
}

void receber(const Campos& campos) {
  if (campos[0] == "concluir") {
    // The entry leaves the map before it runs, so it runs once and may itself call pedir. Its
    // number has to be pending. std::stoul is needed because failures exceed a signed long:
    // 2147500037 becomes 0x80004005.
    pendentes.extract(campos[1]).mapped()(static_cast<HRESULT>(std::stoul(campos[2])), campos[3]);
  } else if (campos[0] == "mensagem") {
    disparar(vista.ao_receber, *new Evento{Objeto(MENSAGEM), campos[1], campos[2]});
  } else {
    servir(campos[1], campos[2]);
  }
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT
    __stdcall CreateCoreWebView2EnvironmentWithOptions(PCWSTR pasta_do_runtime, PCWSTR pasta_de_dados,
                                                       void* opcoes, void* conclusao) {
  APTTYPE apartamento{};
  APTTYPEQUALIFIER detalhe{};
  if (FAILED(CoGetApartmentType(&apartamento, &detalhe))) return CO_E_NOTINITIALIZED;
  // Messages arrive through this thread's message loop, which a single-threaded apartment is
  // expected to run.
  if (apartamento != APTTYPE_STA && apartamento != APTTYPE_MAINSTA) return RPC_E_CHANGED_MODE;
  if (pasta_do_runtime || !conectar(receber)) return SEM_RUNTIME;
  // Comes before any object of ours is handed out, since each call compares its thread with this
  // one.
  adotar_thread();
  return pedir(
      {"criar_ambiente", utf8(pasta_de_dados), ler_opcoes({opcoes, L"2fde08a8-1e9a-4766-8c05-95a9ceb9d1c5"})},
      entregar_novo({conclusao, L"4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d"}, AMBIENTE));
}

}  // namespace rele
