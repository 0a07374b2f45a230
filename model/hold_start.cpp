// A hold's start: a holding radial and turns that keep the pattern on the map, and a start from
// which homing to the station calls for the entry drawn.
#include "model/holding_pattern.h"

#include "model/seeded_random.h"
#include "platform/math/trig.h"

#include <cmath>

namespace model {

namespace {

// How a pilot flies to the station from a start, as taught: a turn the short way at one press of
// a turn key until the ADF needle points at the nose, then straight there at the cruising speed.
struct Homing {
    bool flown;     // false: the turn circles the station, or leaves the map
    double heading; // the compass heading over the station
    double seconds; // from the start to the station
};
Homing HomeFrom(double x, double y, int compass) {
    const double turn = AngleBetween(BearingOf(-x, -y), compass);
    const double perSecond = CruiseSpeed * 120, degreesPerSecond = 0.1 * 120;
    if (std::fabs(turn) < 0.5)
        return {true, double(compass), platform::math::Hypot(x, y) / perSecond};
    // Turned the long way round from nearly behind, as likely as the short.
    if (std::fabs(turn) > 170) return {false, 0, 0};
    const int way = turn > 0 ? 1 : -1;
    const double r = HoldTurnRadius;
    const MapPoint side = PointOnRadial(compass + 90 * way, r);
    const double cx = x + side.x, cy = y + side.y, d = platform::math::Hypot(cx, cy);
    if (d < 1.5 * r) return {false, 0, 0};
    // Out of the turn on the line from it that touches its circle and meets the station.
    const double straight = std::sqrt(d * d - r * r);
    const double heading =
        BearingOf(-cx, -cy) + way * platform::math::Atan2(r, straight) * DegreesPerRadian;
    const double turned = std::fmod(way * AngleBetween(heading, compass) + 360, 360);
    for (double t = 0; t <= turned; t += 5) {
        const MapPoint at = PointOnRadial(compass - 90 * way + way * t, r);
        if (OffCommonMap(cx + at.x, cy + at.y)) return {false, 0, 0};
    }
    return {true, std::fmod(heading + 360, 360), turned / degreesPerSecond + straight / perSecond};
}

} // namespace

bool RacetrackOnMap(int holdingRadial, int turns) {
    // Both legs and both half turns, a point every few degrees.
    const double r = HoldTurnRadius;
    for (int i = 0; i <= 36; ++i) {
        const double t = i * 5 / DegreesPerRadian;
        const HoldOffset points[] = {
            {-r * platform::math::Sin(t), r - r * platform::math::Cos(t)}, // the turn at the fix
            {HoldLegLength + r * platform::math::Sin(t),
             r - r * platform::math::Cos(t)}, // at the outbound end
            {HoldLegLength * i / 36, 0},      // inbound leg
            {HoldLegLength * i / 36, 2 * r},  // outbound leg
        };
        for (const HoldOffset& p : points) {
            double x, y;
            PointOfHoldOffset(holdingRadial, turns, p, x, y);
            if (OffCommonMap(x, y)) return false;
        }
    }
    return true;
}

// A hold: right turns three times in four, as in practice; a radial that keeps the pattern on
// the map; then a start from which homing to the station calls for the entry drawn, each entry
// a third of the time, at least 15 degrees clear of a sector line, over the station no sooner
// than HoldStartSeconds: time to read the task and work out the entry. The map leaves little
// room on the side a teardrop or a parallel entry comes from, so those starts head away from
// the station and the approach begins with a turn.
DrillStart HoldStart(uint64_t seed) {
    SeededRandom random{seed};
    DrillStart s = StartFromSeed(seed);
    s.turns = random.Between(1, 4) <= 3 ? 1 : -1;
    const auto entry = static_cast<HoldEntry>(random.Between(0, 2));
    int radials[36], count = 0;
    for (int r = 10; r <= 360; r += 10)
        if (RacetrackOnMap(r, s.turns)) radials[count++] = r;
    s.judgedRadial = radials[random.Between(0, count - 1)];
    s.course = Compass(s.judgedRadial + 180);
    for (;;) {
        s.x = double(random.Between(int64_t(CommonMap.left + SymbolMargin),
                                    int64_t(CommonMap.right - SymbolMargin)));
        s.y = double(random.Between(int64_t(CommonMap.top + SymbolMargin),
                                    int64_t(CommonMap.bottom - SymbolMargin)));
        const int compass = static_cast<int>(random.Between(1, 360));
        if (platform::math::Hypot(s.x, s.y) < StartClearance) continue;
        const Homing h = HomeFrom(s.x, s.y, compass);
        if (!h.flown || h.seconds < HoldStartSeconds ||
            EntriesDue(s.course, s.turns, h.heading, 15) != EntryBit(entry))
            continue;
        s.heading = ScreenHeading(compass);
        return s;
    }
}

} // namespace model
