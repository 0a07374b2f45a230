#pragma once
// The intercepts' start: a course and a place from which it can be intercepted at a normal
// angle, with room to track it, and a random heading.

#include "model/drill.h"

#include <cstdint>

namespace model {

// How the course is to be flown: away from the station on a radial, to it, or away from it once
// over it (the start then lies anywhere the station can be flown to from).
enum class InterceptWay { Outbound, Inbound, ThroughTheStation };

// The start for a seed: the course, the place, the heading and the cruising speed, the OBS at the
// normal start value and the radial judged; the kind is the caller's to give.
DrillStart InterceptStart(InterceptWay way, uint64_t seed);

} // namespace model
