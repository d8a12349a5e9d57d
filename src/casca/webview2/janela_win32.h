#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "base/dono.h"
#include "casca/motor.h"

namespace lunaveil {

// A top-level window whose sizes are kept in logical pixels on every monitor. It starts hidden.
class JanelaWin32 {
 public:
  // Sees every message, before the window's own handling.
  using Observador = std::function<void(UINT mensagem)>;

  static Resultado<std::unique_ptr<JanelaWin32>> criar(const Moldura& moldura,
                                                       const std::optional<Imagem>& icone,
                                                       Observador observador);

  HWND handle() const { return handle_.get(); }
  RECT area_da_pagina() const;
  void mostrar();

 private:
  JanelaWin32(const Moldura& moldura, Observador observador)
      : moldura_(moldura), observador_(std::move(observador)) {}

  static LRESULT CALLBACK procedimento(HWND handle, UINT mensagem, WPARAM w, LPARAM l);
  POINT tamanho_externo(Tamanho pagina) const;

  const Moldura moldura_;
  const Observador observador_;
  Dono<HICON, DestroyIcon> icone_;
  Dono<HWND, DestroyWindow> handle_;
};

// Lets any thread have the creating thread's message loop run a function. Through a window, because a
// thread's own messages are lost while the system runs a loop of its own, as when the window is dragged.
class CaixaDeTarefas {
 public:
  static Resultado<CaixaDeTarefas> criar();

  bool postar(std::function<void()> tarefa) const;

 private:
  explicit CaixaDeTarefas(HWND handle) : handle_(handle) {}

  Dono<HWND, DestroyWindow> handle_;
};

}  // namespace lunaveil
