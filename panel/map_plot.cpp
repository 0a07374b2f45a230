/*
 * Turns the aircraft's position and heading into an outline on the map, and redraws it, with the
 * DI card when the heading turns, once the rounded values change. Two checks come before any
 * drawing: the raw inputs against the last update's, then the rounded values against the shown
 * copies. The drawn outline stays in symbolPoints until the next is computed, because XOR needs
 * the same points to take it off.
 */
#include "panel/map_plot.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/di_card.h"
#include "panel/flown_track.h"
#include "panel/layout.h"
#include "panel/shapes.h"
#include "panel/shown_copies.h"
#include "panel/symbol_clearance.h"
#include "panel/trig_tables.h"
#include "platform/screen/graphics.h"

#include <algorithm>
#include <bit>

namespace panel {

int16_t PlottedCoordinate(double v) {
    // Clamped in 64 bits before the cast, so 70000 becomes 16000 instead of wrapping to 4464.
    return static_cast<int16_t>(
        std::clamp<int64_t>(model::RoundToInt(v), -mapPlotLimit, mapPlotLimit));
}

void ComputeSymbolPoints(int px, int py, int h, SymbolPoint (&points)[16]) {
    for (int i = 0; i < 16; ++i) {
        // The sum is not reduced to 360, so the tables must reach past a full turn.
        const int k = h + AircraftShape[i].angle + 90;
        const double s = AircraftShape[i].radius * model::mapSymbolScale;
        points[i] = {static_cast<int16_t>(mapCentreX + px + model::Round(CosTab[k] * s)),
                     static_cast<int16_t>(mapCentreY + py + model::Round(SinTab[k] * s))};
    }
}

std::optional<MapUnits> MapPointAt(platform::ScreenPoint p) {
    if (p.x <= 0 || p.x >= GetMaxX() || p.y <= 0 || p.y >= mapFrameBottomY) return std::nullopt;
    return MapUnits{p.x - mapCentreX, p.y - mapCentreY};
}

platform::ScreenPoint PixelOfMapPoint(MapUnits point) {
    return {point.x + mapCentreX, point.y + mapCentreY};
}

namespace {

// The position and heading, bit for bit, and the shown copies the latest update left. With
// both as they were the rounded values still match the shown copies: nothing to round again.
struct MapInputs {
    uint64_t x, y, heading;
    int16_t shownX, shownY;
    double shownHeading;
    bool known; // false until the first update
};
MapInputs lastMap = {};

MapInputs MapInputsNow() {
    return {std::bit_cast<uint64_t>(model::aircraftX),
            std::bit_cast<uint64_t>(model::aircraftY),
            std::bit_cast<uint64_t>(model::heading),
            shownMapX,
            shownMapY,
            shownHeading,
            true};
}

bool Unchanged(const MapInputs& a, const MapInputs& b) {
    return a.known && b.known && a.x == b.x && a.y == b.y && a.heading == b.heading &&
           a.shownX == b.shownX && a.shownY == b.shownY && a.shownHeading == b.shownHeading;
}

void UpdateMapAndDiAgain();

} // namespace

void UpdateMapAndDi() {
    if (Unchanged(MapInputsNow(), lastMap)) return;
    UpdateMapAndDiAgain();
    // Read again after the update, which may have changed the shown copies: the earlier values
    // would then fail the next comparison.
    lastMap = MapInputsNow();
}

namespace {

void UpdateMapAndDiAgain() {
    const int16_t x = PlottedCoordinate(model::aircraftX);
    const int16_t y = PlottedCoordinate(model::aircraftY);
    const int h = static_cast<int>(model::RoundToInt(model::heading));
    // A move from 10.2 to 10.4 differs in its bits but still rounds to 10, and ends here.
    if (x == shownMapX && y == shownMapY && h == shownHeading) return;

    if (h != shownHeading) {
        // Labels are rewritten and the lubber line drawn in copy: keep the symbol off them.
        const bool lifted = LiftMapSymbolOverDial(diCentreX, diCentreY);
        DrawDiLabels();
        DrawDiTicks();
        shownHeading = h;
        PutBackMapSymbol(lifted);
    }

    shownMapX = x;
    shownMapY = y;
    // Saved before the new points overwrite them, or the old outline could not be erased.
    std::copy(std::begin(symbolPoints), std::end(symbolPoints), previousSymbolPoints);
    ComputeSymbolPoints(shownMapX, shownMapY, h, symbolPoints);

    // The points are current even when hidden, since DrawTrack draws the aircraft from them.
    if (mapSymbolHidden) return TrackPosition(shownMapX, shownMapY);
    // In XOR mode the new outline goes on first, then the second loop takes the old one off.
    SetColor(12);
    for (int i = 1; i < 16; ++i)
        Line(symbolPoints[i - 1].x, symbolPoints[i - 1].y, symbolPoints[i].x, symbolPoints[i].y);
    for (int i = 1; i < 16; ++i)
        Line(previousSymbolPoints[i - 1].x, previousSymbolPoints[i - 1].y,
             previousSymbolPoints[i].x, previousSymbolPoints[i].y);
}

} // namespace

} // namespace panel
