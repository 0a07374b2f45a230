#pragma once

#include <cstdint>

namespace panel {

struct SymbolPoint {
    int16_t x, y;
};

inline SymbolPoint symbolPoints[16], previousSymbolPoints[16];

// Map positions are plotted no further than this from the station: far off every screen, yet
// with the symbol's points inside 16 bits, so a distant aircraft never wraps back into view.
inline constexpr int16_t mapPlotLimit = 16000;

// The rounded map coordinate as plotted, held to mapPlotLimit either way.
int16_t PlottedCoordinate(double v);

// The outline for plotted position (px, py) and whole-degree heading h.
void ComputeSymbolPoints(int px, int py, int h, SymbolPoint (&points)[16]);

void UpdateMapAndDi();

} // namespace panel
