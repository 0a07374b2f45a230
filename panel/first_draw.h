#pragma once

namespace panel {

// Draws every moving part once at its start value, before the main loop.
void DrawInitialInstruments();

// Its drawing: every moving part once, for the model's state as it stands. A replay's first
// screen, from the state its flight had here.
void DrawMovingParts();

} // namespace panel
