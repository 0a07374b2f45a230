#pragma once
// The intercepts' home: the four kinds that intercept and track one course, which share a
// judge. The intercept itself (established, intercept angle, overshoot) is measured by Judge
// (judgement.h), on the needle of a VOR set to the drill's course; the judge adds the time on
// course within the checkride's tolerance, and which intercept is the drill's.

#include "judging/drill_criteria.h"
#include "judging/drill_kinds.h"
#include "model/intercept_start.h"

namespace judging {

namespace criteria {
inline constexpr Criterion Established = {
    "established", "established after", Unit::Seconds, {.high = Limits.timeLimitSeconds}};
inline constexpr Criterion InterceptAngle = {
    "interceptAngle",
    "intercept angle",
    Unit::Degrees,
    {.low = double(Limits.interceptMin), .high = double(Limits.interceptMax)}};
inline constexpr Criterion Overshoot = {
    "overshoot", "overshoot", Unit::Degrees, {.tolerance = true}};
inline constexpr Criterion OnCourse = {
    "onCourse", "on course", Unit::Share, {.low = Limits.onCourseShare}};
} // namespace criteria

// The four of every intercept's verdict, in this order.
inline constexpr const Criterion* InterceptCriteria[] = {
    &criteria::Established, &criteria::InterceptAngle, &criteria::Overshoot, &criteria::OnCourse};
inline constexpr int InterceptCriterionCount = 4;

// Which intercept a row's procedure flies.
enum class InterceptTask {
    RadialOutbound, // intercept and track a radial outbound (FROM)
    RadialInbound,  // intercept and track a radial inbound (TO)
    BearingInbound, // home to the station on the ADF, then track a bearing inbound
    StationPassage, // fly to the station, cross it, track a radial outbound
};

class InterceptProcedure final : public DrillProcedure {
  public:
    // The bearing on the ADF is judged within its own tolerance, a radial within the VOR's.
    explicit constexpr InterceptProcedure(InterceptTask task)
        : DrillProcedure(InterceptCriteria, task == InterceptTask::BearingInbound
                                                ? Limits.bearingTolerance
                                                : Limits.radialTolerance),
          task_(task) {}
    model::DrillStart Start(uint64_t seed) const override;
    std::string Task(const model::DrillStart& start) const override;
    void FromRecord(std::string_view task, model::DrillStart& start) const override;
    std::unique_ptr<KindJudge> MakeJudge(const model::DrillStart& start, double passRate,
                                         const model::Wind& wind) const override;
    std::vector<std::string> ProgressLines(const DrillProgress& progress,
                                           const model::DrillStart& start) const override;

    // Whether the course is flown away from the station, outbound: else to it.
    bool Outbound() const;
    // Whether the task begins over the station.
    bool FromTheStation() const { return task_ == InterceptTask::StationPassage; }

  private:
    InterceptTask task_;
};

// The procedures of the intercepts' rows.
extern const InterceptProcedure VorOutboundDrill, VorInboundDrill, AdfInboundDrill,
    StationPassageDrill;

} // namespace judging
