#pragma once
// A kind of drill's profile for the debrief, as data: what to fly in height drawn as an approach
// chart's profile view draws it, against the distance from the station along a course (an
// approach's altitudes and fixes), and beside the debrief's strip charts against time (its
// altitudes, and where the fixes were crossed). The kind makes it from its start and its
// verdict; the debrief draws it under the altitude flown (debrief/profile_figure.h).

#include <cstdint>
#include <string>
#include <vector>

namespace judging {

// An altitude to fly from one distance to another: map units out from the station along the
// radial of the profile, negative beyond it.
struct ProfileLevel {
    double from, to;
    double feet;
    std::string name;
    bool dashed = false; // flown after the procedure: a missed approach's
};

// A fix along the course, and the pass it was crossed at (0: not crossed).
struct ProfileFix {
    double at;
    std::string name;
    uint64_t pass = 0;
};

struct DrillProfile {
    int radial = 0; // the profile's distances are along it, out from the station
    std::vector<ProfileLevel> levels;
    std::vector<ProfileFix> fixes;
    uint64_t joinedPass = 0; // the course joined: the flight before it drawn fainter
    bool Empty() const { return levels.empty(); }
};

} // namespace judging
