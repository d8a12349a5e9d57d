#pragma once

#include <memory>
#include <type_traits>

namespace lunaveil {

template <auto liberar>
struct Liberador {
  void operator()(auto* recurso) const { liberar(recurso); }
};

// Owns a handle of a C library, which `liberar` frees: `Dono<CURL*, curl_easy_cleanup>`.
template <class Ponteiro, auto liberar>
using Dono = std::unique_ptr<std::remove_pointer_t<Ponteiro>, Liberador<liberar>>;

}  // namespace lunaveil
