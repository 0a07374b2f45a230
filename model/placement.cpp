/*
 * Converts compass and drawn directions to screen headings and moves the aircraft. PlacingMoves
 * compares against the same position and heading that Place overwrites, so it must be asked first.
 */
#include "model/placement.h"

#include "model/drill.h"
#include "model/round.h"
#include "model/state.h"
#include "platform/math/trig.h"

#include <cmath>

namespace model {

int HeadingOfCompass(int compass) {
    // C++ remainders keep the sign: -190 gives -10, which the second step makes 350.
    return ((compass + 180) % 360 + 360) % 360;
}

int HeadingAlong(double dx, double dy) {
    // A heading h moves the aircraft along table angle h + 90: (cos, sin * aspectRatio).
    const double angle = platform::math::Atan2(dy / aspectRatio, dx) * DegreesPerRadian;
    const int h = int(RoundToInt(angle - 90));
    // A line straight up has angle -90, so h is -180 and wraps to 180.
    return (h % 360 + 360) % 360;
}

bool PlacingMoves(const Placement& p) {
    const bool moves = platform::math::Hypot(p.x - aircraftX, p.y - aircraftY) >= LeastPlacing;
    return moves || (p.heading && std::fabs(AngleBetween(*p.heading, heading)) >= LeastPlacing);
}

void Place(const Placement& p) {
    aircraftX = p.x;
    aircraftY = p.y;
    if (p.heading) heading = *p.heading;
}

} // namespace model
