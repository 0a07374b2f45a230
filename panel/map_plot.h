#pragma once

#include "platform/input/pointer.h"

#include <cstdint>
#include <optional>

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

// Under the hood: the symbol is not drawn while flying, though its points are kept as without
// the hood (the track flown is kept instead, flown_track.h). The replay shows it as flown.
inline bool mapSymbolHidden = false;

// The map units of a screen pixel inside the map's frame; none for one on the frame or
// outside it.
struct MapUnits {
    int x, y;
};
std::optional<MapUnits> MapPointAt(platform::ScreenPoint pixel);
// The screen pixel of whole map units, wherever it lies.
platform::ScreenPoint PixelOfMapPoint(MapUnits point);

} // namespace panel
