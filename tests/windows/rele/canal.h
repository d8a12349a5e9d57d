#pragma once

#include <string>
#include <vector>

// The relay's loopback connection to the test. A message is a line of fields in hexadecimal, with a blank
// between them; the first field says what the others mean.
namespace rele {

using Campos = std::vector<std::string>;

// To the port in RELE_PORTA; false without one. Messages reach `receber` through this thread's message loop.
// The program is ended if the test hangs up first.
bool conectar(void (*receber)(const Campos&));

void enviar(const Campos& campos);

// Returns when the test has read all that was sent. Nothing is received afterwards.
void desconectar();

}  // namespace rele
