#pragma once
// An approach on the debrief's map, drawn under the track as its chart's plan view draws it: the
// final course with its arrow inbound, the FAF and the MAP, the procedure turn (or the vectors'
// heading), the missed approach path; and over the track, where the verdict found the final
// course joined, the FAF crossed and the MAP reached. Drawn in the trainer's screen pixels, where
// the model flies and the judge measures.

#include "debrief/procedure_figure.h"
#include "judging/approach_judge.h"
#include "model/approach_procedure.h"

#include <cstdio>
#include <vector>

namespace debrief {

// The approach and its start, as the record beside the log gives them.
struct ChartedApproach {
    model::Approach approach;
    double x = 0, y = 0; // map units
    int compass = 0;     // the start's heading
};

void WriteApproachChart(std::FILE* out, const ChartedApproach& approach, const MapPlacement& at);

// A sample of the chart for the legend at x, y.
void WriteApproachLegend(std::FILE* out, double x, double y);

std::vector<JudgedMark> ApproachMarks(const judging::ApproachFigures& figures);

} // namespace debrief
