#pragma once
// The home of "Where am I?": rounds in which the aircraft stands still for the pilot to find from
// the instruments and mark on the map, judged by OrientationJudge (orientation_judge.h) round by
// round; the drill passes on enough rounds.

#include "judging/drill_criteria.h"
#include "judging/drill_kinds.h"

namespace judging {

namespace criteria {
inline constexpr Criterion Rounds = {
    "rounds", "rounds within the limits", Unit::Count, {.low = double(Limits.roundsPassed)}};
} // namespace criteria

class OrientationProcedure final : public DrillProcedure {
  public:
    // Its verdict judges the rounds (criteria::Rounds), which the logbook keeps no column for: a
    // column would be one more in every logbook's rows, of every kind; its row keeps the
    // verdict.
    constexpr OrientationProcedure() : DrillProcedure({}, Limits.markRadial) {}
    model::DrillStart Start(uint64_t seed) const override;
    std::string Task(const model::DrillStart& start) const override;
    void FromRecord(std::string_view task, model::DrillStart& start) const override;
    std::unique_ptr<KindJudge> MakeJudge(const model::DrillStart& start, double passRate,
                                         const model::Wind& wind) const override;
    std::vector<std::string> ProgressLines(const DrillProgress& progress,
                                           const model::DrillStart& start) const override;
};

extern const OrientationProcedure OrientationDrill;

} // namespace judging
