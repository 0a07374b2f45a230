#pragma once
// A DME arc about the station: a circle of one DME distance flown from one radial to another,
// clockwise or anticlockwise. Map units, y growing downward, as the model keeps them.

#include "model/drill.h"

namespace model {

// Map units in a tenth of the DME's nautical mile.
inline constexpr double MapUnitsPerDmeTenth = 20;

// How far along the arc a radial lies from the radial it begins on, in degrees in the arc's
// direction (turns +1 clockwise, -1 anticlockwise), -180 to 180.
inline double ArcProgress(int fromRadial, int turns, double radial) {
    return turns * AngleBetween(radial, fromRadial);
}

// Whether the arc of radius map units from fromRadial through span degrees lies on the part
// of the map that every adapter shows.
bool ArcOnMap(double radius, int fromRadial, int span, int turns);

} // namespace model
