#pragma once

#include <string>
#include <string_view>

#include "base/resultado.h"

namespace lunaveil {

// An absolute URL, read by the WHATWG rules. Two steps are left to whoever opens `texto`, as libcurl and the
// web engines all do them: resolving "." and ".." in the path, and turning a non-ASCII host into Punycode.
struct Url {
  static Resultado<Url> analisar(std::string_view texto);

  bool http_ou_https() const { return esquema == "http" || esquema == "https"; }

  std::string esquema;
  // "scheme://host", with ":port" unless that is the scheme's own. Empty for a URL without a host.
  std::string origem;
  // Still percent-encoded, without query and fragment.
  std::string caminho;
  // The whole URL, in a form in which no other parser can find another host.
  std::string texto;
};

}  // namespace lunaveil
