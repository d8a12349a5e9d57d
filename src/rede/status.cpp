#include "rede/status.h"

#include <boost/beast/http/status.hpp>
#include <ostream>  // Beast uses it without including it

namespace lunaveil {
namespace {

std::string_view frase_do_status(int status) {
  namespace http = boost::beast::http;
  // Beast's table lacks this one, and has three that no standard has.
  if (status == 425) return "Too Early";
  const http::status conhecido = http::int_to_status(static_cast<unsigned>(status));
  if (conhecido == http::status::unknown || status == 444 || status == 499 || status == 599)
    return "<unknown status code>";
  return http::obsolete_reason(conhecido);
}

}  // namespace

Erro erro_de_status(int status) {
  return {"o servidor respondeu " + std::to_string(status) + ' ' + std::string(frase_do_status(status))};
}

}  // namespace lunaveil
