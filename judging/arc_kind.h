/*
 * Declares the arc drill's criteria, the order its verdict gives them in, and the procedure object
 * that offers the drill. The bounds come from the same Limits that ArcJudge tests against, so
 * changing a limit moves the judgement and its description together.
 */
#pragma once
// The DME arc's home: an arc from one radial to another, then the last radial inbound, judged by
// ArcJudge (arc_judge.h).

#include "judging/drill_criteria.h"
#include "judging/drill_kinds.h"

namespace judging {

namespace criteria {
inline constexpr Criterion OnArc = {
    "onArc", "on the arc after", Unit::Seconds, {.high = Limits.timeLimitSeconds}};
// The bound is in map units, like the figure ArcJudge gives, and is turned into miles only when it
// is worded.
inline constexpr Criterion ArcTurnOn = {
    "arcTurnOn", "past the arc turning onto it", Unit::Dme, {.high = Limits.arcPastMapUnits}};
// A share is a fraction from 0 to 1 with a lower bound, where the times, distances and angles here
// have an upper one.
inline constexpr Criterion ArcBand = {
    "arcBand", "in the DME band", Unit::Share, {.low = Limits.arcShare}};
inline constexpr Criterion FinalOvershoot = {"finalOvershoot",
                                             "overshoot of the last radial",
                                             Unit::Degrees,
                                             {.high = Limits.radialTolerance}};
inline constexpr Criterion FinalCourse = {
    "finalCourse", "on the last radial", Unit::Share, {.low = Limits.onCourseShare}};
} // namespace criteria

// What its verdict judges, in this order.
inline constexpr const Criterion* ArcCriteria[] = {&criteria::OnArc, &criteria::ArcTurnOn,
                                                   &criteria::ArcBand, &criteria::FinalOvershoot,
                                                   &criteria::FinalCourse};

// Holds no state of a flight: its methods are const, and what changes during a flight lives in the
// judge MakeJudge returns, which the caller owns.
class ArcProcedure final : public DrillProcedure {
  public:
    // Being constexpr, it lets the shared object be set up at compile time, before any code that
    // runs at startup could use it.
    constexpr ArcProcedure() : DrillProcedure(ArcCriteria, Limits.radialTolerance) {}
    model::DrillStart Start(uint64_t seed) const override;
    std::string Task(const model::DrillStart& start) const override;
    void FromRecord(std::string_view task, model::DrillStart& start) const override;
    std::unique_ptr<KindJudge> MakeJudge(const model::DrillStart& start, double passRate,
                                         const model::Wind& wind) const override;
    std::vector<std::string> ProgressLines(const DrillProgress& progress,
                                           const model::DrillStart& start) const override;
};

extern const ArcProcedure DmeArcDrill;

} // namespace judging
