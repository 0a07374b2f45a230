#pragma once
// Everything on the panel that never moves, and the DI card's precomputed ticks.

#include <cstdint>

namespace panel {

struct TickSegment {
    int16_t x1, y1, x2, y2; // inner end, outer end
};

// Ten phases of the DI card's 72 ticks; entry 2j is the long tick at table angle p + 10j,
// entry 2j + 1 the short tick at p + 5 + 10j (indices from 0 here).
inline TickSegment DiTickTable[10][72];

// The tick phase shown for a heading value.
int DiTickPhase(double heading);

// Draws the static faces, fills DiTickTable and draws the ticks for shownHeading.
void DrawStaticFaces();

// The outline of AircraftShape turned to point up, about (cx, cy) and `down` pixels below it,
// scaled, in a colour: the fixed aircraft of the instruments.
void DrawFixedAircraft(int cx, int cy, double scale, int colour, int down = 7);

} // namespace panel
