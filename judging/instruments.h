#pragma once
// What the panel showed, worked out from logged values the way the panel works it out.

#include "model/round.h"

#include <cmath>
#include <cstdint>

namespace judging {

// Needle swing for one degree of course error, and the error at either end of the scale.
inline constexpr double NeedleDegreesPerDegree = 9;
inline constexpr double FullScale = 11;

// The course error the VOR needle shows for a logged deflection, in degrees from -20 to 20:
// the needle stands at the rounded deflection, and deflections a whole turn apart look the
// same. Positive: the needle lies left of centre (the course is to the left).
inline double NeedleDeviation(double cdiDeflection) {
    // 1620 is 180 past a whole number of turns; taken apart so no value can overflow.
    int64_t n = model::RoundToInt(cdiDeflection) % 360 - 180;
    if (n >= 180) n -= 360;
    if (n < -180) n += 360;
    return double(n) / NeedleDegreesPerDegree;
}

// Whether the needle follows the aircraft: away from the station and within the FROM or the
// TO window of the selected course; elsewhere it stands where it was last set.
inline bool NeedleLive(double distance, double radial, double obsCourse) {
    if (distance <= 20) return false;
    auto around = [](double d) { return d > 180 ? d - 360 : d < -180 ? d + 360 : d; };
    const double d = around(obsCourse - radial), e = around(obsCourse - (radial + 180));
    return (-FullScale <= d && d <= FullScale) || (-FullScale <= e && e <= FullScale);
}

// The DI's reading for a logged heading (a screen direction): the card value under the
// lubber line, 1 to 360 as a compass is read.
inline int DiReading(double heading) {
    int64_t v = (model::RoundToInt(heading) % 360 + 180) % 360;
    if (v < 0) v += 360;
    return v == 0 ? 360 : int(v);
}

// A logged heading (a screen direction) as a compass direction, 0 to 360, unrounded.
inline double CompassOf(double heading) {
    const double c = std::fmod(heading + 180, 360);
    return c < 0 ? c + 360 : c;
}

// Whether the ADF needle points into the nose half of its card for a logged radial and
// heading: the station ahead of the wing line. The needle reads radial - heading clockwise
// from the nose.
inline bool StationAhead(double radial, double heading) {
    return std::fabs(std::remainder(radial - heading, 360.0)) < 90;
}

// The DME readout's value, in its tenths rounded as the readout rounds them.
inline double DmeReading(double distance) {
    return double(model::RoundToInt(distance / 20)) / 10;
}

// The smallest turn between two compass directions, 0 to 180.
inline int AngleBetween(int a, int b) {
    int d = ((a - b) % 360 + 360) % 360;
    return d > 180 ? 360 - d : d;
}

} // namespace judging
