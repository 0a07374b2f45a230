#include "flightlog/repositions.h"

#include "model/drill.h"
#include "platform/math/trig.h"

#include <algorithm>
#include <cmath>

namespace flightlog {

namespace {

// Half the least placing, in map units or degrees.
constexpr double LeastJump = 0.5;
// Relative to the distance: the radial's rounding, far out.
constexpr double RadialRounding = 1e-7;

} // namespace

bool Repositioned(const LogRow& before, const LogRow& row) {
    const model::MapPoint measured = model::PointOnRadial(row.radial, row.distance);
    const double away = platform::math::Hypot(before.aircraftX, before.aircraftY);
    const double tolerance = std::max(LeastJump, RadialRounding * std::max(row.distance, away));
    if (platform::math::Hypot(measured.x - before.aircraftX, measured.y - before.aircraftY) >
        tolerance)
        return true;
    // A turn of a circle a pass or more is brought back into 0 to 360 another way: only the
    // position tells there.
    if (!(std::fabs(row.turnRate) < 360)) return false;
    return std::fabs(std::remainder(row.heading - (before.heading + row.turnRate), 360.0)) >
           LeastJump;
}

} // namespace flightlog
