#pragma once

namespace panel {

// Draws every moving part once at its start value, before the main loop.
void DrawInitialInstruments();

} // namespace panel
