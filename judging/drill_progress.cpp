// Where a drill stands while it is flown, and how the pilot is told.
#include "judging/drill_progress.h"

#include "judging/drill_kinds.h"
#include "judging/drill_text.h"

namespace judging {

TimeLeft TimeLeftAfter(uint64_t lastPass, double passRate, double timeLimitSeconds) {
    const double limit = timeLimitSeconds * passRate;
    if (double(lastPass + 1) > limit) return {true, 0, uint32_t(timeLimitSeconds)};
    return {false, uint32_t((limit - double(lastPass)) / passRate), 0};
}

std::vector<std::string> ProgressLines(const DrillProgress& p, const model::DrillStart& start) {
    if (p.standing == DrillStanding::NotStarted) return {"not started yet"};
    if (p.standing == DrillStanding::NotGraded) return {std::string(NotGraded)};
    return KindOf(p.kind).procedure.ProgressLines(p, start);
}

} // namespace judging
