#pragma once
// The wind: one step a pass that the air adds to the aircraft's own, the same whatever the
// heading, so that the track over the ground differs from the heading by the drift.
//
// The trainer's scale: 200 map units are the DME's nautical mile and a pass is 1/120 s at
// the nominal pass rate, so a knot is 1/2160 map unit a pass (the cruising speed of 0.04 is
// some 86 knots).

#include "platform/math/trig.h"

#include <cmath>
#include <cstdint>

namespace model {

inline constexpr double MapUnitsAPassPerKnot = 1 / 2160.0;

struct Wind {
    int from = 360; // compass degrees it blows from, 1 to 360 (north is 360)
    int knots = 0;  // 0 to 50; 0 is calm

    bool Calm() const { return knots == 0; }
};

inline constexpr int MostWindKnots = 50;

// The wind step of the flight in progress, set once at its start (SetWind); while calm the
// flight step adds nothing at all.
inline bool windBlowing = false;
inline double windX = 0, windY = 0; // map units a pass, windY scaled by aspectRatio as stepY

// windX and windY for the wind over the map of the current graphics mode (aspectRatio).
void SetWind(const Wind& wind);

// A wind drawn from a seed: a direction in tens of degrees, 5 to 25 knots. A stream of its
// own, so that a drill's start from the same seed is as without a wind.
Wind RandomWind(uint64_t seed);

// The wind correction angle that holds a compass course at an airspeed in map units a pass,
// from the wind triangle: asin(crosswind / airspeed), degrees, positive to the right of the
// course (into a wind from the right). NaN when no heading holds the course.
inline double CorrectionAngle(const Wind& wind, double course, double airspeed) {
    constexpr double DegreesPerRadian = 57.29577951308232;
    const double crosswind =
        wind.knots * platform::math::Sin((wind.from - course) / DegreesPerRadian);
    const double ratio = crosswind / (airspeed / MapUnitsAPassPerKnot);
    return std::fabs(ratio) <= 1 ? platform::math::Asin(ratio) * DegreesPerRadian : NAN;
}

} // namespace model
