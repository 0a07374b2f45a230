#pragma once
// "Where am I?": rounds in which the aircraft stands still somewhere on the map, the map showing
// no aircraft, and the pilot marks where the instruments put it. Each round's place and heading
// are drawn from the drill's seed alone, anywhere a drill may start, so that they are the same
// on every adapter and every machine.

#include "model/drill.h"

#include <array>
#include <cstdint>

namespace model {

inline constexpr int OrientationRoundCount = 5;
// A round lies at least this far from the one before it, so that each asks for a reading of
// its own (half a nautical mile on the DME).
inline constexpr double RoundSpacing = 100;

struct OrientationRound {
    int x, y;    // map units from the station, east and south
    int heading; // screen direction, whole degrees 0 to 359 (heading + 180 is the compass)
    bool operator==(const OrientationRound&) const = default;
};
using OrientationRounds = std::array<OrientationRound, OrientationRoundCount>;

// The rounds for a seed: on the part of the map every adapter shows, the whole symbol inside
// the frame, StartClearance or more from the station, any heading.
OrientationRounds OrientationRoundsFor(uint64_t seed);

// The start: the first round's place and heading, standing still, the OBS at the normal start
// value, no course; the kind is the caller's to give.
DrillStart OrientationStart(uint64_t seed);

} // namespace model
