#pragma once

#include "base/resultado.h"

namespace lunaveil {

// The system's message for an `errno` or Win32 code, followed by " (os error <code>)".
Erro erro_do_sistema(int codigo);

// The same for the calling thread's last failed call.
Erro ultimo_erro();

}  // namespace lunaveil
