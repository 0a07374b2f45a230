// An arc's start: its distance and radials on the map, and a start outbound on its first
// radial.
#include "model/dme_arc.h"

#include "model/round.h"
#include "model/seeded_random.h"

#include <cmath>
#include <initializer_list>

namespace model {

bool ArcOnMap(double radius, int fromRadial, int span, int turns) {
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
                if (OffCommonMap(x, y)) return false;
            }
    }
    return true;
}

// An arc: either way round; 0.5 to 0.9 DME and 30 to 60 degrees of arc, ArcShortest long at
// least; all of it, its band and the aircraft flying it on the map; a start outbound on the first
// radial, inside the arc. The map leaves room for no wider arc, nor a longer one, and for these
// only east of the station.
DrillStart ArcStart(uint64_t seed) {
    SeededRandom random{seed};
    DrillStart s = StartFromSeed(seed);
    s.turns = random.Between(0, 1) ? 1 : -1;
    for (;;) {
        s.arcTenths = static_cast<int>(random.Between(5, 9));
        s.arcFrom = static_cast<int>(10 * random.Between(1, 36));
        const int span = static_cast<int>(10 * random.Between(3, 6));
        const double radius = s.arcTenths * MapUnitsPerDmeTenth;
        if (radius * span / DegreesPerRadian < ArcShortest ||
            !ArcOnMap(radius, s.arcFrom, span, s.turns))
            continue;
        const MapPoint start =
            PointOnRadial(s.arcFrom, std::fmax(radius - ArcStartInside, ArcStartClearance));
        s.x = Round(start.x) + 0.0; // never a negative zero in the record
        s.y = Round(start.y) + 0.0;
        if (s.x < CommonMap.left + SymbolMargin || s.x > CommonMap.right - SymbolMargin ||
            s.y < CommonMap.top + SymbolMargin || s.y > CommonMap.bottom - SymbolMargin)
            continue;
        s.judgedRadial = Compass(s.arcFrom + s.turns * span);
        s.course = Compass(s.judgedRadial + 180);
        s.heading = ScreenHeading(s.arcFrom);
        return s;
    }
}

} // namespace model
