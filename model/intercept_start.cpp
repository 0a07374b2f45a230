#include "model/intercept_start.h"

#include "model/seeded_random.h"
#include "platform/math/trig.h"

#include <cmath>

namespace model {

namespace {

// How far a ray from the station along a compass bearing runs before it leaves the map.
double RayLength(double bearing) {
    const double dx = platform::math::Sin(bearing / DegreesPerRadian),
                 dy = -platform::math::Cos(bearing / DegreesPerRadian);
    return ReachInBox(CommonMap, dx, dy);
}

// Off the course's radial by 20 to 60 degrees: outside full scale, ahead of abeam, so that an
// intercept at 45 degrees, the usual choice, brings the aircraft onto it.
bool WellOffTheRadial(double offset) {
    return std::fabs(offset) >= 20 && std::fabs(offset) <= 60;
}

// Whether a course can be intercepted from (x, y) at a normal angle, with room to track it.
bool Flyable(InterceptWay way, int course, double x, double y) {
    const double d = platform::math::Hypot(x, y), from = BearingOf(x, y);
    if (d < StartClearance) return false;
    switch (way) {
    case InterceptWay::Outbound: {
        // A 45-degree intercept meets the radial this far out, still on the map.
        const double off = std::fabs(AngleBetween(from, course)) / DegreesPerRadian;
        return WellOffTheRadial(AngleBetween(from, course)) &&
               d * (platform::math::Cos(off) + platform::math::Sin(off)) <= RayLength(course);
    }
    case InterceptWay::Inbound: {
        // A 45-degree intercept meets the inbound radial 200 map units out: room for a turn
        // from any start heading, and some 25 seconds at the cruising speed to track before
        // the station's own 40.
        const double offset = AngleBetween(from, course + 180);
        const double off = std::fabs(offset) / DegreesPerRadian;
        return WellOffTheRadial(offset) &&
               d * (platform::math::Cos(off) - platform::math::Sin(off)) >= 200;
    }
    case InterceptWay::ThroughTheStation:
        // A real turn over the station onto a radial that stays a while on the map.
        return d >= 100 && std::fabs(AngleBetween(course, from + 180)) >= 30 &&
               std::fabs(AngleBetween(course, from + 180)) <= 120 && RayLength(course) >= 100;
    }
    return false;
}

} // namespace

DrillStart InterceptStart(InterceptWay way, uint64_t seed) {
    SeededRandom random{seed};
    DrillStart s = StartFromSeed(seed);
    // Drawn whole, so the start is exact on every machine; drawn again until flyable. The
    // inbound kinds are the most particular: 125 draws on average, at most 1403 over the
    // first 100000 seeds, a few microseconds.
    for (;;) {
        s.course = static_cast<int>(10 * random.Between(1, 36));
        s.x = double(random.Between(int64_t(CommonMap.left + SymbolMargin),
                                    int64_t(CommonMap.right - SymbolMargin)));
        s.y = double(random.Between(int64_t(CommonMap.top + SymbolMargin),
                                    int64_t(CommonMap.bottom - SymbolMargin)));
        const int compass = static_cast<int>(random.Between(1, 360));
        s.heading = ScreenHeading(compass);
        if (Flyable(way, s.course, s.x, s.y)) break;
    }
    s.judgedRadial = JudgedRadial(way != InterceptWay::Inbound, s.course);
    return s;
}

} // namespace model
