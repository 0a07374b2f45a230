#pragma once

#include <cstdint>

namespace shell {

inline int16_t graphDriver = 0;
inline int16_t graphMode = 0;

// Registers the drivers and the font, detects the adapter and, for VGA, EGA or Hercules,
// sets panel::adapterCode and enters graphics mode. Returns whether the adapter is supported.
bool StartGraphics();

} // namespace shell
