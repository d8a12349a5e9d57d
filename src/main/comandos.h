#pragma once

#include "casca/aplicacao.h"

namespace lunaveil {

// Hands a page's call to one of the seven commands, which answers it, at once or from a task.
// False, with the call unanswered, for any other name. The application's state must be an `Estado`.
bool despachar_comando(const Invocacao& invocacao);

}  // namespace lunaveil
