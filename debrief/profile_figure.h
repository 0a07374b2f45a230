#pragma once
// A drill flown in height seen from the side (judging/drill_profile.h): its profile, the altitude
// flown against the distance from the station along the profile's course (beyond it, negative),
// as an approach chart's profile view draws it, with the kind's altitudes and fixes marked under
// it; and the altitude against time, beside the debrief's other strip charts. In bounded memory:
// a sample every so many passes, spaced wider as the flight grows.

#include "judging/drill_profile.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace debrief {

class ProfileFigure {
  public:
    // A pass's position, map units from the station, and its altitude.
    void Take(uint64_t pass, double x, double y, double altitude);

    // The height the two charts take, from the first one's title to the second one's time axis.
    static constexpr double Height = 330;
    // Both charts at left, top, plotted width wide. passes: the flight's last pass.
    void Write(std::FILE* out, const judging::DrillProfile& profile, double left, double top,
               double width, uint64_t passes, double passRate) const;

  private:
    struct Sample {
        uint64_t pass;
        double x, y, altitude; // map units, feet
    };
    std::vector<Sample> samples_;
    uint64_t every_ = 1;
};

} // namespace debrief
