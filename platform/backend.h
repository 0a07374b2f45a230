#pragma once
// Inside the platform only: what the screen (graphics.cpp) needs from the machine it runs
// on (system.cpp and the window or headless back end).

#include <cstdint>

namespace platform::detail {

// The driver number detection reports (from the settings).
int16_t DetectedDriver();

// Graphics mode has been entered or entered again: the window opens or takes the new size.
void GraphicsOpened();

// Graphics mode is about to end: the last screen is written to the screenshot path, if any,
// and the window closes.
void GraphicsClosing();

} // namespace platform::detail
