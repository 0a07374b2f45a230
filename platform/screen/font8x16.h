#pragma once
#include <cstdint>

namespace platform {

// The PC's text-mode font: one glyph per character code, sixteen rows of eight pixels, the
// leftmost pixel in the highest bit. Compiled into the program at build time.
extern const uint8_t Font8x16[256][16];

} // namespace platform
