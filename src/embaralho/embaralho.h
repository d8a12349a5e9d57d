#pragma once

#include <cstdint>
#include <span>

namespace lunaveil {

// Scrambles or unscrambles, in place, the bytes that lie at `posicao` of an archive file. The key stream
// depends on the position alone, so any piece can be done by itself. Safe from any number of threads.
void embaralhar(std::span<char> bytes, uint64_t posicao);

}  // namespace lunaveil
