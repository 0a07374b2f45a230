/*
 * Tests whether an arc fits the map by walking it a degree at a time and placing the symbol's four
 * corners at each step, giving up at the first corner outside the frame.
 */
#include "model/dme_arc.h"

#include "model/drill.h"

#include <cmath>

namespace model {

bool ArcOnMap(double radius, int fromRadial, int span, int turns) {
    // Both end radials are tested: from 90 with turns -1 and span 30, the radial runs from 90 down
    // to 60.
    for (int i = 0; i <= span; ++i) {
        const double radial = fromRadial + turns * i;
        const MapPoint at = PointOnRadial(radial, radius + ArcBandMapUnits);
        // The symbol's box, heading along the arc: its nose ahead, its tail behind, its wings
        // either side.
        const MapPoint ahead = PointOnRadial(radial + 90 * turns, 1),
                       side = PointOnRadial(radial, 1);
        for (const double along : {SymbolAhead, -SymbolBehind})
            for (const double across : {SymbolHalfSpan, -SymbolHalfSpan}) {
                const double x = at.x + along * ahead.x + across * side.x,
                             y = at.y + along * ahead.y + across * side.y;
                if (x < CommonMap.left || x > CommonMap.right || y < CommonMap.top ||
                    y > CommonMap.bottom)
                    return false;
            }
    }
    return true;
}

} // namespace model
