/*
 * Wraps two kinds of Win32 window: the visible one that hosts the page, and a message-only one
 * that carries functions to the thread that made it. `criar` stores the object's address in the
 * visible window; from then on `procedimento` finds it there, shows each message to the observer
 * and then handles size limits and scale changes itself. Sizes are given in logical pixels and
 * turned into physical, outer ones by `tamanho_externo`. Posted functions run only while the
 * creating thread dispatches messages.
 */
#include "casca/webview2/janela_win32.h"

#include "plataforma/erro_do_sistema.h"
#include "plataforma/win32.h"

namespace lunaveil {
namespace {

// WS_CLIPCHILDREN keeps the black background from being painted over the page's view.
constexpr DWORD ESTILO = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr UINT MENSAGEM_DE_TAREFA = WM_APP;
constexpr UINT SO_O_RETANGULO = SWP_NOZORDER | SWP_NOACTIVATE;

HWND criar_handle(const wchar_t* classe, WNDPROC procedimento, const std::wstring& titulo, DWORD estilo,
                  HWND mae) {
  WNDCLASSW registro{};
  registro.lpfnWndProc = procedimento;
  registro.hInstance = GetModuleHandleW(nullptr);
  registro.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  registro.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  registro.lpszClassName = classe;
  // A second registration of the same class fails, which doesn't matter: the first still serves. A
  // real failure shows in CreateWindowExW.
  RegisterClassW(&registro);
  return CreateWindowExW(0, classe, titulo.c_str(), estilo, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, mae, nullptr, registro.hInstance, nullptr);
}

HICON criar_icone(Imagem imagem) {
  // Windows wants blue first, so red and blue change places in our own copy.
  for (Imagem::Pixel& pixel : imagem.pixels) std::swap(pixel[0], pixel[2]);
  // The alpha channel decides what shows, but a mask has to be given.
  const std::vector<BYTE> mascara(imagem.pixels.size());
  return CreateIcon(nullptr, imagem.largura, imagem.altura, 1, 32, mascara.data(),
                    imagem.pixels.front().data());
}

LRESULT CALLBACK executar_tarefa(HWND handle, UINT mensagem, WPARAM w, LPARAM l) {
  if (mensagem != MENSAGEM_DE_TAREFA) return DefWindowProcW(handle, mensagem, w, l);
  // Takes over the function that `postar` released, so that it is freed once it has run.
  const std::unique_ptr<std::function<void()>> tarefa(reinterpret_cast<std::function<void()>*>(l));
  (*tarefa)();
  return 0;
}

}  // namespace

Resultado<std::unique_ptr<JanelaWin32>> JanelaWin32::criar(const Moldura& moldura,
                                                           const std::optional<Imagem>& icone,
                                                           Observador observador) {
  std::unique_ptr<JanelaWin32> janela(new JanelaWin32(moldura, std::move(observador)));
  HWND handle = criar_handle(L"LunaveilJanela", procedimento, largo(moldura.titulo), ESTILO, nullptr);
  if (!handle) return ultimo_erro();
  janela->handle_.reset(handle);
  // Messages sent during creation came before this and got the default handling. `handle_` is set
  // first because the handling of later ones asks for it.
  SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(janela.get()));

  // Only now is it known on which monitor, and so at which scale, the system has put the window.
  const POINT tamanho = janela->tamanho_externo(moldura.tamanho);
  SetWindowPos(handle, nullptr, 0, 0, tamanho.x, tamanho.y, SO_O_RETANGULO | SWP_NOMOVE);
  if (icone) janela->icone_.reset(criar_icone(*icone));
  for (WPARAM qual : {ICON_SMALL, ICON_BIG}) {
    SendMessageW(handle, WM_SETICON, qual, reinterpret_cast<LPARAM>(janela->icone_.get()));
  }
  return janela;
}

RECT JanelaWin32::area_da_pagina() const {
  RECT area{};
  GetClientRect(handle(), &area);
  return area;
}

void JanelaWin32::mostrar() { ShowWindow(handle(), moldura_.maximizada ? SW_SHOWMAXIMIZED : SW_SHOW); }

POINT JanelaWin32::tamanho_externo(Tamanho pagina) const {
  const UINT dpi = GetDpiForWindow(handle());
  const auto fisico = [&](int logico) {
    return MulDiv(logico, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  };
  // At 144 dpi a logical width of 800 becomes MulDiv(800, 144, 96) = 1200. The frame is then added
  // around it, which moves left and top below 0, so the size is the difference of the edges.
  RECT limites{0, 0, fisico(pagina.largura), fisico(pagina.altura)};
  AdjustWindowRectExForDpi(&limites, ESTILO, FALSE, 0, dpi);
  return {limites.right - limites.left, limites.bottom - limites.top};
}

LRESULT CALLBACK JanelaWin32::procedimento(HWND handle, UINT mensagem, WPARAM w, LPARAM l) {
  const auto* janela = reinterpret_cast<JanelaWin32*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (!janela) return DefWindowProcW(handle, mensagem, w, l);
  janela->observador_(mensagem);
  if (mensagem == WM_GETMINMAXINFO) {
    reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize =
        janela->tamanho_externo(janela->moldura_.tamanho_minimo);
    return 0;
  }
  if (mensagem == WM_DPICHANGED) {
    // The system suggests a rectangle scaled for the new monitor, which keeps the logical size.
    const RECT& novo = *reinterpret_cast<const RECT*>(l);
    SetWindowPos(handle, nullptr, novo.left, novo.top, novo.right - novo.left, novo.bottom - novo.top,
                 SO_O_RETANGULO);
    return 0;
  }
  return DefWindowProcW(handle, mensagem, w, l);
}

Resultado<CaixaDeTarefas> CaixaDeTarefas::criar() {
  HWND handle = criar_handle(L"LunaveilTarefas", executar_tarefa, L"", 0, HWND_MESSAGE);
  if (!handle) return ultimo_erro();
  return CaixaDeTarefas(handle);
}

bool CaixaDeTarefas::postar(std::function<void()> tarefa) const {
  auto carta = std::make_unique<std::function<void()>>(std::move(tarefa));
  // Once posted, the function belongs to `executar_tarefa`, which may already have deleted it on
  // the other thread; `release` only forgets the pointer. If posting fails, `carta` still owns it
  // and frees it.
  if (!PostMessageW(handle_.get(), MENSAGEM_DE_TAREFA, 0, reinterpret_cast<LPARAM>(carta.get())))
    return false;
  carta.release();
  return true;
}

}  // namespace lunaveil
