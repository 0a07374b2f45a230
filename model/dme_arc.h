#pragma once
// A DME arc about the station: a circle of one DME distance flown from one radial to another,
// clockwise or anticlockwise. Map units, y growing downward, as the model keeps them.

#include "model/drill.h"
#include "model/holding_pattern.h"

#include <cstdint>

namespace model {

// Map units in a tenth of the DME's nautical mile.
inline constexpr double MapUnitsPerDmeTenth = 20;
// The band an arc is flown in, either side of its distance: a tenth on the DME.
inline constexpr double ArcBandMapUnits = MapUnitsPerDmeTenth;
// An arc is this long at least, map units: the turn onto it and the turn off it onto the last
// radial take a turn's radius of it each, and as much again is flown between them.
inline constexpr double ArcShortest = 3 * HoldTurnRadius;
// An arc's start on its first radial: this far inside it, and this far from the station at
// least (0.2 on the DME, outside the station's own circle).
inline constexpr double ArcStartInside = 70, ArcStartClearance = 40;

// How far along the arc a radial lies from the radial it begins on, in degrees in the arc's
// direction (turns +1 clockwise, -1 anticlockwise), -180 to 180.
inline double ArcProgress(int fromRadial, int turns, double radial) {
    return turns * AngleBetween(radial, fromRadial);
}

// Whether the arc of radius map units from fromRadial through span degrees lies on the part
// of the map that every adapter shows with its band, and with the aircraft symbol flying along
// the band's outer edge: the whole symbol inside the map's frame.
bool ArcOnMap(double radius, int fromRadial, int span, int turns);

// An arc's start for a seed (arc_start.cpp): either way round, its distance and radials on the
// map, and a start outbound on its first radial inside it. The kind is the caller's to give, and
// the OBS left at the normal start value.
DrillStart ArcStart(uint64_t seed);

} // namespace model
