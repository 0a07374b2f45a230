#pragma once
// An approach seen from the side: its profile, the altitude flown against the distance from the
// station along the final course (the missed approach beyond it), as a chart's profile view
// draws it, the FAF altitude, the MDA, the FAF, the MAP and the missed approach altitude marked
// under it; and the altitude against time, beside the debrief's other strip charts. In bounded
// memory: a sample every so many passes, spaced wider as the flight grows.

#include "judging/approach_judge.h"
#include "model/approach_procedure.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace debrief {

class ApproachProfile {
  public:
    explicit ApproachProfile(const model::Approach& approach);
    // A pass's position, map units from the station, and its altitude.
    void Take(uint64_t pass, double x, double y, double altitude);

    // The height the two charts take, from the first one's title to the second one's time axis.
    static constexpr double Height = 330;
    // Both charts at left, top, plotted width wide; the FAF and the MAP where the verdict's
    // figures found them. passes: the flight's last pass.
    void Write(std::FILE* out, double left, double top, double width, uint64_t passes,
               double passRate, const judging::ApproachFigures& figures) const;

  private:
    struct Sample {
        uint64_t pass;
        double along, altitude; // map units along the final course's radial (negative beyond
                                // the station), feet
    };
    model::Approach a_;
    double ux_, uy_; // a unit step outbound along the final course's radial
    std::vector<Sample> samples_;
    uint64_t every_ = 1;
};

} // namespace debrief
