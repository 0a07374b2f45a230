#pragma once
#include <cstdint>

namespace platform {

// The 8x8 text font, one glyph per character code, eight rows of eight pixels, the leftmost
// pixel in the highest bit. Compiled into the program at build time.
extern const uint8_t Font8x8[256][8];

} // namespace platform
