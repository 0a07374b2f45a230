// An approach's start: its numbers drawn from the seed, and a start from which it is flown.
#include "model/approach_procedure.h"

#include "model/approach_path.h"
#include "model/round.h"
#include "model/seeded_random.h"
#include "platform/math/trig.h"

#include <algorithm>

namespace model {

namespace {

// The vertical dimension's readouts stand in the map's top-left corner, 27 map units or more
// west of the station and 70 or more above it on every screen (panel/altitude_readouts.cpp).
constexpr double ReadoutsEast = -27, ReadoutsSouth = -70;
// The full procedure starts over the station, on its way out: inside the NAV cone, the DME
// reading 0.0.
constexpr double OverTheStation = 8;
// Vectors join the final course this far outside the FAF, in map units: 17 to 25 s before it,
// time to turn onto it and settle; from this far off it (0.2 to 0.35 on the DME), at least 4
// degrees off it at the start.
constexpr int JoinLeast = 80, JoinMost = 120, AcrossLeast = 40, AcrossMost = 70;

// Whether the aircraft symbol at a point of the path, heading along it, lies clear of the
// readouts' corner and, but on the missed approach, which leaves the map westward, inside the
// part of the map every adapter shows: its nose ahead, its tail behind, its wings either side.
bool SymbolClear(const PathPoint& p) {
    const MapPoint ahead = PointOnRadial(p.compass, 1), side = PointOnRadial(p.compass + 90, 1);
    double west = 1e9, north = 1e9;
    for (const double along : {SymbolAhead, -SymbolBehind})
        for (const double across : {SymbolHalfSpan, -SymbolHalfSpan}) {
            const double x = p.x + along * ahead.x + across * side.x,
                         y = p.y + along * ahead.y + across * side.y;
            west = std::min(west, x);
            north = std::min(north, y);
            if (p.leg != PathLeg::Missed && (x < CommonMap.left || x > CommonMap.right ||
                                             y < CommonMap.top || y > CommonMap.bottom))
                return false;
        }
    return !(west <= ReadoutsEast && north <= ReadoutsSouth);
}

} // namespace

bool ApproachOnMap(const DrawnApproach& d) {
    const std::vector<PathPoint> path = NominalPath(d.approach, d.x, d.y, d.compass);
    return std::all_of(path.begin(), path.end(), SymbolClear);
}

DrawnApproach DrawApproach(uint64_t seed) {
    SeededRandom random{seed};
    // Drawn whole again until it lies on the map: one draw in four or so does.
    for (;;) {
        DrawnApproach d{};
        Approach& a = d.approach;
        a.finalCourse = int(FirstFinalCourse +
                            10 * random.Between(0, (LastFinalCourse - FirstFinalCourse) / 10));
        a.fafTenths = int(random.Between(NearestFaf, FarthestFaf));
        a.fafAltitude =
            int(100 * random.Between(LowestFafAltitude / 100, HighestFafAltitude / 100));
        a.mda = a.fafAltitude - int(MdaStep * random.Between(LeastDescent / MdaStep,
                                                             MostDescent(a.fafTenths) / MdaStep));
        a.missedAltitude = a.fafAltitude + int(100 * random.Between(0, MostMissedClimb / 100));
        const int radial = FinalRadial(a);
        MapPoint at;
        if (random.Between(0, 1)) {
            a.entry = ApproachEntry::FullProcedure;
            a.initialAltitude = a.fafAltitude + InitialAboveFaf;
            a.turnTenths = a.fafTenths + int(random.Between(TurnBeyondFafLeast, TurnBeyondFafMost));
            a.turnSide = random.Between(0, 1) ? 1 : -1;
            at = PointOnRadial(radial, OverTheStation);
            d.compass = radial;
        } else {
            // On either side of the final course, heading 30 or 45 degrees toward it.
            const int angle = random.Between(0, 1) ? 30 : 45;
            const int side = random.Between(0, 1) ? 1 : -1; // right of the outbound course
            const double across = double(random.Between(AcrossLeast, AcrossMost));
            const double join = FafDistance(a) + double(random.Between(JoinLeast, JoinMost));
            const double toward = angle / DegreesPerRadian;
            const MapPoint out = PointOnRadial(radial, join + across * platform::math::Cos(toward) /
                                                                  platform::math::Sin(toward));
            const MapPoint off = PointOnRadial(radial + 90 * side, across);
            at = {out.x + off.x, out.y + off.y};
            d.compass = a.finalCourse + side * angle;
        }
        d.x = Round(at.x) + 0.0; // never a negative zero in the record
        d.y = Round(at.y) + 0.0;
        if (ApproachOnMap(d)) return d;
    }
}

DrillStart ApproachStart(uint64_t seed) {
    const DrawnApproach d = DrawApproach(seed);
    DrillStart s = StartFromSeed(seed);
    s.course = d.approach.finalCourse;
    s.x = d.x;
    s.y = d.y;
    s.heading = ScreenHeading(d.compass);
    s.judgedRadial = FinalRadial(d.approach);
    s.altitude = d.approach.entry == ApproachEntry::Vectors ? d.approach.fafAltitude
                                                            : d.approach.initialAltitude;
    s.approach = d.approach;
    return s;
}

} // namespace model
