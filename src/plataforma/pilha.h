#pragma once

#include <cstddef>
#include <functional>

#include "base/resultado.h"

namespace lunaveil {

// Runs `trabalho` on a new thread with a stack of that size and waits for it. Fails if the thread can't
// start.
Resultado<> rodar_com_pilha(size_t bytes, std::function<void()> trabalho);

}  // namespace lunaveil
