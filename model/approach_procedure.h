#pragma once
// An approach to the station, the trainer's own, laid east of it where the map is large: a final
// approach course inbound to the station from the east, a final approach fix (FAF) on a DME
// distance with its altitude, a minimum descent altitude (MDA), the missed approach point (MAP)
// at the station, and a missed approach that climbs on the final course continued to its
// altitude. It is begun from vectors to final, or flown whole from over the station with a
// procedure turn. Feet above the field, which lies at 0; map units, y growing downward.
//
// The numbers' ranges come from the trainer's cruise, 86 knots, 1 nautical mile in 42 s: from the
// FAF a descent of 500 ft/min, the slowest a pilot is taught to fly, reaches the MDA 15 s or more
// before the MAP, and a faster one sooner.

#include "model/approach.h"
#include "model/drill.h"

#include <string>

namespace model {

// The ranges the numbers are drawn from.
inline constexpr int FirstFinalCourse = 260, LastFinalCourse = 270;
inline constexpr int NearestFaf = 13, FarthestFaf = 19;                   // tenths on the DME
inline constexpr int LowestFafAltitude = 1000, HighestFafAltitude = 1500; // in hundreds of feet
inline constexpr int LeastDescent = 300;                                  // FAF altitude less MDA
inline constexpr int MdaStep = 20;                                        // as MDAs are published
inline constexpr int MostMissedClimb = 500; // the missed approach altitude above the FAF's
inline constexpr int InitialAboveFaf = 500; // the full procedure starts this much higher
// The procedure turn begins this far beyond the FAF, in tenths on the DME: time inbound to be
// established before the FAF.
inline constexpr int TurnBeyondFafLeast = 3, TurnBeyondFafMost = 5;
// The procedure turn's leg, 45 degrees off the outbound course: a standard-rate turn's flies a
// minute, as long as its half turn takes; the trainer's half turn takes 15 s.
inline constexpr double TurnLegSeconds = 15;
inline constexpr double TurnLegAngle = 45;

// The slowest descent and the time it leaves before the MAP.
inline constexpr double SlowestDescent = 500, SecondsToSpare = 15;
// The cruise over the ground in calm air, map units a second at 120 passes a second.
inline constexpr double CruisePerSecond = CruiseSpeed * 120;

// The most the FAF altitude may lie above the MDA for a FAF at so many tenths on the DME: the
// SlowestDescent from the FAF at the cruise reaches the MDA SecondsToSpare before the MAP; in
// steps of MdaStep.
inline int MostDescent(int fafTenths) {
    const double seconds = fafTenths * 20.0 / CruisePerSecond - SecondsToSpare;
    return int(SlowestDescent * seconds / 60) / MdaStep * MdaStep;
}

// Why an approach's numbers make none the trainer flies, in a few words; empty when they make
// one. A record or a link names its approach's numbers; any others are refused.
inline std::string ApproachFault(const Approach& a) {
    if (a.finalCourse < FirstFinalCourse || a.finalCourse > LastFinalCourse ||
        a.finalCourse % 10 != 0)
        return "its final course is neither 260 nor 270";
    if (a.fafTenths < NearestFaf || a.fafTenths > FarthestFaf)
        return "its FAF is not 1.3 to 1.9 on the DME";
    if (a.fafAltitude < LowestFafAltitude || a.fafAltitude > HighestFafAltitude ||
        a.fafAltitude % 100 != 0)
        return "its FAF altitude is not 1000 to 1500 ft in hundreds";
    const int descent = a.fafAltitude - a.mda;
    if (a.mda % MdaStep != 0 || descent < LeastDescent || descent > MostDescent(a.fafTenths))
        return "its MDA is not 300 ft or more below the FAF's, within a descent from it at "
               "500 ft/min 15 s before the MAP";
    if (a.missedAltitude < a.fafAltitude || a.missedAltitude > a.fafAltitude + MostMissedClimb ||
        a.missedAltitude % 100 != 0)
        return "its missed approach altitude is not the FAF's or up to 500 ft above it";
    if (a.entry == ApproachEntry::Vectors) {
        if (a.initialAltitude || a.turnTenths || a.turnSide)
            return "its vectors to final have a procedure turn";
        return {};
    }
    if (a.initialAltitude != a.fafAltitude + InitialAboveFaf)
        return "its initial altitude is not 500 ft above the FAF's";
    if (a.turnTenths < a.fafTenths + TurnBeyondFafLeast ||
        a.turnTenths > a.fafTenths + TurnBeyondFafMost)
        return "its procedure turn is not 0.3 to 0.5 on the DME beyond the FAF";
    if (a.turnSide != -1 && a.turnSide != 1) return "its procedure turn is on neither side";
    return {};
}

// An approach drawn from a seed, and the start it is flown from: vectors, heading toward the
// final course outside the FAF at its altitude, or over the station heading outbound at the
// initial altitude. The same for either kind of approach, the NDB's flown on the ADF.
struct DrawnApproach {
    Approach approach;
    double x, y; // map units, whole numbers
    int compass; // the start's heading
};
DrawnApproach DrawApproach(uint64_t seed);
// The same as a drill's start: at the cruise, at the start's altitude, the final course's radial
// judged; the kind and the OBS are the caller's to give.
DrillStart ApproachStart(uint64_t seed);
// Whether the approach flown from its start (approach_path.h) lies on the part of the map every
// adapter shows, the aircraft symbol and all, as far as the missed approach, which leaves it
// westward; and never over the vertical dimension's readouts.
bool ApproachOnMap(const DrawnApproach& drawn);

} // namespace model
