#include "model/holding_pattern.h"

#include "model/drill.h"
#include "platform/math/trig.h"

#include <cmath>

namespace model {

namespace {} // namespace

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
            if (x < CommonMap.left || x > CommonMap.right || y < CommonMap.top ||
                y > CommonMap.bottom)
                return false;
        }
    }
    return true;
}

} // namespace model
