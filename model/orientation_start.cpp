#include "model/orientation_start.h"

#include "model/round.h"
#include "model/seeded_random.h"
#include "platform/math/trig.h"

#include <cmath>

namespace model {

namespace {

// The place a round may lie: the part of the map every adapter shows, the whole symbol in it.
constexpr MapBox RoundBox = {CommonMap.left + SymbolMargin, CommonMap.right - SymbolMargin,
                             CommonMap.top + SymbolMargin, CommonMap.bottom - SymbolMargin};

bool InTheBox(int x, int y) {
    return x >= RoundBox.left && x <= RoundBox.right && y >= RoundBox.top && y <= RoundBox.bottom;
}

// How far out along a radial the box reaches.
double Reach(double radial) {
    const MapPoint d = PointOnRadial(radial, 1);
    return ReachInBox(RoundBox, d.x, d.y);
}

} // namespace

OrientationRounds OrientationRoundsFor(uint64_t seed) {
    SeededRandom random{seed};
    OrientationRounds rounds{};
    // A radial, then a distance out along it to the edge of the box, so that the rounds come
    // from all round the station and not mostly from the long stretch of map east of it; drawn
    // again until there is room and the place is clear of the round before.
    for (int i = 0; i < OrientationRoundCount; ++i) {
        for (;;) {
            const double radial = double(random.Between(1, 360));
            const int64_t reach = int64_t(Reach(radial));
            if (reach < StartClearance) continue;
            const MapPoint p =
                PointOnRadial(radial, double(random.Between(int64_t(StartClearance), reach)));
            const int x = int(RoundToInt(p.x)), y = int(RoundToInt(p.y));
            const int heading = int(random.Between(0, 359));
            if (!InTheBox(x, y) || platform::math::Hypot(x, y) < StartClearance) continue;
            if (i > 0 &&
                platform::math::Hypot(x - rounds[i - 1].x, y - rounds[i - 1].y) < RoundSpacing)
                continue;
            rounds[i] = {x, y, heading};
            break;
        }
    }
    return rounds;
}

DrillStart OrientationStart(uint64_t seed) {
    const OrientationRound first = OrientationRoundsFor(seed)[0];
    DrillStart s{};
    s.seed = seed;
    s.x = first.x;
    s.y = first.y;
    s.heading = first.heading;
    s.obsCourse = 90;
    return s;
}

} // namespace model
