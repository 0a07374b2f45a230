// What every kind's start is drawn with.
#include "model/drill.h"

#include "platform/math/trig.h"

#include <cmath>

namespace model {

double BearingOf(double x, double y) {
    // With x first and -y second, north is 0 and angles grow clockwise: due west comes out as -90,
    // then 270.
    const double b = platform::math::Atan2(x, -y) * DegreesPerRadian;
    return b < 0 ? b + 360 : b;
}

double ReachInBox(const MapBox& box, double dx, double dy) {
    double reach = 1e9;
    // The nearest edge ahead sets the reach; near-zero components are skipped, so nothing divides
    // by zero.
    if (dx > 1e-9) reach = std::fmin(reach, box.right / dx);
    if (dx < -1e-9) reach = std::fmin(reach, box.left / dx);
    if (dy > 1e-9) reach = std::fmin(reach, box.bottom / dy);
    if (dy < -1e-9) reach = std::fmin(reach, box.top / dy);
    return reach;
}

int Compass(int degrees) {
    // Adding 360 lifts a negative remainder: -10 gives 350, while 0 gives 360.
    return ((degrees - 1) % 360 + 360) % 360 + 1;
}

double ScreenHeading(int compass) {
    return compass >= 180 ? compass - 180 : compass + 180;
}

} // namespace model
