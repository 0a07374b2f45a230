#pragma once
// Writing an image of colour numbers as an 8-bit palette PNG.

#include "platform/video.h"

#include <cstdint>
#include <string>

namespace platform {

// Writes width x height pixels (palette indices, row by row) with the given palette. The
// file appears whole or not at all: it is written beside the target and then renamed. A
// device or pipe is written into as it stands.
// False, with a one-line reason, when that fails.
bool WritePng(const std::string& path, int width, int height, const uint8_t* pixels,
              const video::Rgb* palette, int paletteSize, std::string& error);

} // namespace platform
