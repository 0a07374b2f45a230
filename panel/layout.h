#pragma once
// Where the map origin and the three instruments sit, computed once per run from the screen
// size, the aspect ratio and the adapter.

#include "platform/panel_choice.h"

#include <cstdint>

namespace panel {

// 'v' VGA, 'e' EGA, 'h' Hercules: set by graphics start-up; every per-adapter offset keys on it.
inline char adapterCode = 'v';

// The displays in the VOR's and the ADF's circles, set before the panel is set up as
// adapterCode is; every routine that draws in either circle keys on it.
inline platform::PanelChoice displays;

// A rectangle of the screen, corners included.
struct ScreenRect {
    int x1, y1, x2, y2;
};

inline int16_t diCentreX, diCentreY;
inline int16_t vorCentreX, vorCentreY;
inline int16_t adfCentreX, adfCentreY;
inline int16_t mapCentreX, mapCentreY;
inline int16_t dialCircleRadius, dialRadius;
inline int16_t shortTickInnerRadius, longTickInnerRadius;
inline int16_t mapFrameBottomY, diLubberBottomY;

// Computes every value above except adapterCode; draws nothing.
void ComputeLayout();

} // namespace panel
