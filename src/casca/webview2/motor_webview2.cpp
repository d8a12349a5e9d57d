/*
 * Hosts the WebView2 engine in a Win32 window and serves it the program's pages from memory.
 * `criar_motor` prepares COM and the task window; `abrir_janela` then creates environment, window,
 * controller and view, in that order, and connects the handlers before it loads the first page.
 * The engine's asynchronous steps are made to look synchronous by `esperar`, which pumps messages
 * meanwhile, and `rodar` pumps them afterwards. Everything except `postar` belongs to the thread
 * that called `criar_motor`, since the engine's callbacks arrive through its message loop.
 */
#include <shlobj.h>

#include "base/texto.h"
#include "casca/motor.h"
#include "casca/webview2/interfaces.h"
#include "casca/webview2/janela_win32.h"
#include "plataforma/ambiente.h"
#include "plataforma/erro_do_sistema.h"
#include "plataforma/fatal.h"

namespace lunaveil {
namespace {

using namespace webview2;
using com::Ref;

// Requests for it never leave the engine, and a name under ".localhost" is not even looked up.
constexpr char ORIGEM[] = "https://lunaveil.localhost";
constexpr char CARREGADOR[] = "WebView2Loader.dll";

Erro erro_do_motor(const std::string& passo, const Erro& causa) {
  return {"WebView2: " + passo + ": " + causa.texto};
}

Resultado<> conferir(const std::string& passo, HRESULT resultado) {
  if (SUCCEEDED(resultado)) return {};
  return erro_do_motor(passo + " (0x" + em_hexadecimal(static_cast<uint32_t>(resultado)) + ")",
                       erro_do_sistema(resultado));
}

// From the program's own folder, by its full path. It stays loaded for the life of the process.
Resultado<CriarAmbiente> carregar_motor() {
  const auto programa = caminho_do_programa();
  if (!programa) return erro_do_motor(CARREGADOR, programa.erro());
  // For C:\Jogo\app.exe `rfind` gives 7, so 8 characters are kept: the folder with its final
  // backslash.
  const std::wstring caminho = largo(programa->substr(0, programa->rfind('\\') + 1) + CARREGADOR);
  // With a full path, the flag only decides where the DLL's own dependencies are sought: in
  // System32, not in the program's folder.
  HMODULE modulo = LoadLibraryExW(caminho.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  FARPROC funcao = modulo ? GetProcAddress(modulo, "CreateCoreWebView2EnvironmentWithOptions") : nullptr;
  if (!funcao) {
    const Erro causa = ultimo_erro();
    return erro_do_motor(CARREGADOR, causa);
  }
  return reinterpret_cast<CriarAmbiente>(reinterpret_cast<void*>(funcao));
}

// The engine's default is beside the program, where the player may have no right to write.
Resultado<Caminho> pasta_de_dados(const std::string& identificador) {
  LPWSTR obtida = nullptr;
  const HRESULT resultado = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &obtida);
  // The string has to be freed even when the call failed, so it is taken before the result is
  // looked at.
  const Caminho dados_locais = com::tomar_texto(obtida);
  if (const auto achada = conferir("pasta de dados", resultado); !achada) return achada.erro();
  return juntar(dados_locais, identificador);
}

// Gives the exit code once the loop has been asked to end.
std::optional<int> tratar_uma_mensagem() {
  MSG mensagem{};
  // GetMessageW gives 0 for WM_QUIT, whose wParam is the code given to PostQuitMessage, and -1 for
  // an error, which ends the loop as well.
  if (GetMessageW(&mensagem, nullptr, 0, 0) <= 0) return static_cast<int>(mensagem.wParam);
  TranslateMessage(&mensagem);
  DispatchMessageW(&mensagem);
  return std::nullopt;
}

class MotorWebView2 : public Motor {
 public:
  explicit MotorWebView2(CaixaDeTarefas tarefas) : tarefas_(std::move(tarefas)) {}

  std::string origem_propria() const override { return ORIGEM; }

  std::string funcao_de_envio() const override {
    return "(texto) => window.chrome.webview.postMessage(texto)";
  }

  Resultado<> abrir_janela(JanelaDoMotor descricao) override {
    descricao_ = std::move(descricao);
    using Passo = Resultado<> (MotorWebView2::*)();
    for (Passo passo :
         {&MotorWebView2::criar_ambiente, &MotorWebView2::criar_visor, &MotorWebView2::ligar_a_pagina}) {
      if (auto feito = (this->*passo)(); !feito) return feito;
    }
    janela_->mostrar();
    // The page's area is read after the window is shown, as maximizing changes it.
    put_Bounds(controlador_.get(), janela_->area_da_pagina());
    put_IsVisible(controlador_.get(), TRUE);
    MoveFocus(controlador_.get(), FOCO_PELO_PROGRAMA);
    return navegar(descricao_.url);
  }

  void executar_script(const std::string& script) override {
    // There is no view before `criar_visor` has obtained it or after `sair`; the script is then
    // dropped.
    if (visor_)
      ExecuteScript(visor_.get(), largo(script).c_str(), AoExecutarScript::de([](HRESULT, LPCWSTR) {}).get());
  }

  Resultado<> navegar(const std::string& url) override {
    return conferir("navegar", visor_ ? Navigate(visor_.get(), largo(url).c_str()) : E_ABORT);
  }

  bool postar(std::function<void()> tarefa) override { return tarefas_.postar(std::move(tarefa)); }

  int rodar() override {
    for (;;) {
      // Tests whether there is a code, not its value, so an exit code of 0 ends the loop too.
      if (const auto codigo = tratar_uma_mensagem()) return *codigo;
    }
  }

  void sair(int codigo) override {
    visor_.reset();
    // Moved to a local first, so that messages that arrive while the controller closes find
    // `controlador_` null and `acompanhar` ignores them. A second call then only posts the quit
    // message.
    if (const auto controlador = std::move(controlador_)) Close(controlador.get());
    PostQuitMessage(codigo);
  }

 private:
  // Starts one of the engine's asynchronous steps and runs the message loop until its handler has been
  // called. Either the call or the handler may carry the failure. Not for use inside a handler.
  template <class Conclusao>
  Resultado<> esperar(const std::string& passo, auto iniciar, auto guardar) {
    // Shared with the handler, which the engine may keep and call after this function has given
    // up.
    const auto desfecho = std::make_shared<std::optional<HRESULT>>();
    const auto conclusao = Conclusao::de([=](HRESULT resultado, auto valor) {
      if (SUCCEEDED(resultado)) guardar(valor);
      *desfecho = resultado;
    });
    // A step that couldn't start can't be relied on to call its handler, and the loop below would
    // then wait for ever.
    if (const HRESULT iniciado = iniciar(conclusao.get()); FAILED(iniciado)) *desfecho = iniciado;
    while (!*desfecho) {
      // WM_QUIT came during the wait and has been taken from the queue, so the step is given up
      // and the opening fails.
      if (tratar_uma_mensagem()) *desfecho = E_ABORT;
    }
    return conferir(passo, **desfecho);
  }

  Resultado<> criar_ambiente() {
    const auto criar = carregar_motor();
    if (!criar) return criar.erro();
    const auto pasta = pasta_de_dados(descricao_.identificador);
    if (!pasta) return pasta.erro();
    const std::wstring dados = largo(*pasta);
    const Ref<Opcoes> opcoes(new Opcoes(largo(descricao_.argumentos_navegador)));
    // The null asks for the installed runtime rather than one in a folder of ours. The environment
    // is only lent to the handler, so `reter` adds a reference.
    return esperar<AoCriarAmbiente>(
        "iniciar o runtime",
        [&](auto* conclusao) { return (*criar)(nullptr, dados.c_str(), opcoes.get(), conclusao); },
        [this](Ambiente* ambiente) { ambiente_ = com::reter(ambiente); });
  }

  Resultado<> criar_visor() {
    // The window reports WM_SIZE to this callback while `criar` is still setting its size, before
    // `janela_` is filled; `acompanhar` returns early because there is no controller yet.
    auto janela = JanelaWin32::criar(descricao_.moldura, descricao_.icone,
                                     [this](UINT mensagem) { acompanhar(mensagem); });
    if (!janela) return janela.erro();
    janela_ = std::move(*janela);
    auto criado = esperar<AoCriarControlador>(
        "criar a vista",
        [&](auto* conclusao) {
          return CreateCoreWebView2Controller(ambiente_.get(), janela_->handle(), conclusao);
        },
        [this](Controlador* controlador) { controlador_ = com::reter(controlador); });
    if (!criado) return criado;
    visor_ = com::obter(get_CoreWebView2, controlador_.get());
    return conferir("obter a vista", visor_ ? S_OK : E_FAIL);
  }

  Resultado<> ligar_a_pagina() {
    const auto ao_receber = AoReceberMensagem::de([this](Visor*, Mensagem* mensagem) {
      descricao_.ao_receber(com::obter_texto(get_Source, mensagem),
                            com::obter_texto(TryGetWebMessageAsString, mensagem));
    });
    const auto ao_pedir = AoPedirRecurso::de([this](Visor*, PedidoDeRecurso* pedido) { servir(pedido); });
    const std::wstring filtro = largo(ORIGEM) + L"/*", script = largo(descricao_.script);
    Inscricao inscricao = 0;
    // All three calls run, from left to right, before the first result is checked.
    for (HRESULT resultado :
         {add_WebMessageReceived(visor_.get(), ao_receber.get(), &inscricao),
          add_WebResourceRequested(visor_.get(), ao_pedir.get(), &inscricao),
          AddWebResourceRequestedFilter(visor_.get(), filtro.c_str(), TODOS_OS_RECURSOS)}) {
      if (auto ligado = conferir("ligar a página", resultado); !ligado) return ligado;
    }
    // A page loaded before this has completed would start without the script.
    return esperar<AoInstalarScript>(
        "instalar o script",
        [&](auto* conclusao) {
          return AddScriptToExecuteOnDocumentCreated(visor_.get(), script.c_str(), conclusao);
        },
        [](LPCWSTR) {});
  }

  // Always answers: a request left without a response would go to the network.
  void servir(PedidoDeRecurso* pedido) {
    const auto requisicao = com::obter(get_Request, pedido);
    const auto arquivo = descricao_.ao_pedir(requisicao ? com::obter_texto(get_Uri, requisicao.get()) : "");
    Resposta* criada = nullptr;
    if (arquivo) {
      // The stream holds its own copy of the body, so `arquivo` may go when this function returns.
      const Ref<IStream> corpo(SHCreateMemStream(reinterpret_cast<const BYTE*>(arquivo->corpo.data()),
                                                 static_cast<UINT>(arquivo->corpo.size())));
      const std::wstring cabecalhos = L"Content-Type: " + largo(arquivo->tipo);
      CreateWebResourceResponse(ambiente_.get(), corpo.get(), 200, L"OK", cabecalhos.c_str(), &criada);
    } else {
      CreateWebResourceResponse(ambiente_.get(), nullptr, 404, L"Not Found", L"", &criada);
    }
    if (const Ref<Resposta> resposta{criada}) put_Response(pedido, resposta.get());
  }

  // The view doesn't follow its window by itself.
  void acompanhar(UINT mensagem) {
    if (!controlador_) return;
    switch (mensagem) {
      case WM_SIZE: put_Bounds(controlador_.get(), janela_->area_da_pagina()); break;
      case WM_MOVE:
      case WM_MOVING: NotifyParentWindowPositionChanged(controlador_.get()); break;
      case WM_SETFOCUS: MoveFocus(controlador_.get(), FOCO_PELO_PROGRAMA); break;
      // The controller is closed while its window still exists: only after this does
      // `procedimento` let the default handling destroy the window.
      case WM_CLOSE: sair(0); break;
    }
  }

  const CaixaDeTarefas tarefas_;
  JanelaDoMotor descricao_;
  std::unique_ptr<JanelaWin32> janela_;
  // Members are destroyed in reverse order, so the view, the controller and the environment are
  // released before the window.
  Ref<Ambiente> ambiente_;
  Ref<Controlador> controlador_;
  Ref<Visor> visor_;
};

}  // namespace

std::unique_ptr<Motor> criar_motor(const char* falha) {
  // WebView2 needs a single-threaded apartment with a message loop.
  const auto com = conferir("iniciar o COM", CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  if (!com) parar_fatal(falha, com.erro().texto);
  // Made on this thread, so this is where posted functions run; `rodar` has to be called here too.
  auto tarefas = CaixaDeTarefas::criar();
  if (!tarefas) parar_fatal(falha, tarefas.erro().texto);
  return std::make_unique<MotorWebView2>(std::move(*tarefas));
}

}  // namespace lunaveil
