// What every kind's start is drawn with.
#include "model/drill.h"

#include "platform/math/trig.h"

namespace model {

double BearingOf(double x, double y) {
    const double b = platform::math::Atan2(x, -y) * DegreesPerRadian;
    return b < 0 ? b + 360 : b;
}

int Compass(int degrees) {
    return ((degrees - 1) % 360 + 360) % 360 + 1;
}

double ScreenHeading(int compass) {
    return compass >= 180 ? compass - 180 : compass + 180;
}

} // namespace model
