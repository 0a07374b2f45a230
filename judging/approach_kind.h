/*
 * The constants here tie together what is measured, what is allowed and how it is told.
 * ApproachJudge makes one result per criterion, pointing at the constant, and TellApproach chooses
 * the wording by comparing that address; being inline, each constant has a single address
 * throughout the program. ApproachProcedure is the entry point: it draws a start, writes it as a
 * task, reads it back from a record and makes the judge for it.
 */
#pragma once
// The approaches' home: a VOR approach and an NDB approach to the station, flown to the MDA and
// on into the missed approach (model/approach_procedure.h), judged by ApproachJudge
// (approach_judge.h). One procedure for both; the NDB's is flown on the ADF alone, its final
// course a bearing with the ADF's tolerances.

#include "judging/drill_criteria.h"
#include "judging/drill_kinds.h"
#include "judging/instruments.h"

#include <string>

namespace judging {

namespace criteria {
// No number stands here because the tolerance differs between the two approaches; the judge
// compares with the one in its figures.
inline constexpr Criterion CourseBeforeFaf = {
    "courseBeforeFaf", "off the final course before the FAF", Unit::Degrees, {.tolerance = true}};
inline constexpr Criterion FafAltitude = {
    "fafAltitude", "off the FAF altitude before it", Unit::Feet, {.high = Limits.altitudeWithin}};
// The figure is feet below, never negative: for a FAF altitude of 1200 ft a lowest of 1150 gives
// 50, and one of 1300 gives 0.
inline constexpr Criterion BelowBeforeFaf = {"belowBeforeFaf",
                                             "below the FAF altitude before it",
                                             Unit::Feet,
                                             {.high = Limits.earlyDescentFeet}};
// The figure is a fraction from 0 to 1, and its result also carries the seconds it was taken over.
inline constexpr Criterion CourseFromFaf = {"courseFromFaf",
                                            "on the final course from the FAF",
                                            Unit::Share,
                                            {.low = Limits.onCourseShare}};
inline constexpr Criterion RadialFullScale = {
    "finalFullScale", "off the final course at most", Unit::Degrees, {.high = FullScale}};
inline constexpr Criterion BearingFullScale = {"finalBearingFullScale",
                                               "off the final bearing at most",
                                               Unit::Degrees,
                                               {.high = Limits.bearingFullScale}};
// Only the lower limit is stated here. The band above the MDA is checked in
// ApproachJudge::Criteria, and only once the aircraft has levelled.
inline constexpr Criterion Mda = {
    "mda", "above the MDA, lowest to highest", Unit::Feet, {.low = 0}, "mdaHighest"};
inline constexpr Criterion MdaBeforeMap = {
    "mdaBeforeMap", "at the MDA before the MAP", Unit::Seconds, {.low = 0}};
inline constexpr Criterion MissedBegun = {
    "missedApproach", "missed approach begun after", Unit::Seconds, {.high = Limits.missedSeconds}};
inline constexpr Criterion MissedCourse = {"missedCourse",
                                           "off the missed approach course",
                                           Unit::Degrees,
                                           {.high = Limits.missedTolerance}};
// The limit alone does not decide it: the drill must be complete and the vertical speed exactly 0
// at its end.
inline constexpr Criterion MissedLevel = {
    "missedLevel", "off the missed approach altitude", Unit::Feet, {.high = Limits.altitudeWithin}};
} // namespace criteria

// What each approach's verdict judges, in this order: the same but for the final course's full
// scale, a radial's or a bearing's.
inline constexpr const Criterion* VorApproachCriteria[] = {
    &criteria::CourseBeforeFaf, &criteria::FafAltitude,     &criteria::BelowBeforeFaf,
    &criteria::CourseFromFaf,   &criteria::RadialFullScale, &criteria::Mda,
    &criteria::MdaBeforeMap,    &criteria::MissedBegun,     &criteria::MissedCourse,
    &criteria::MissedLevel};
// A criterion added or moved here must be changed in the other list and in ApproachJudge::Criteria
// too, which builds its results in this order.
inline constexpr const Criterion* NdbApproachCriteria[] = {
    &criteria::CourseBeforeFaf, &criteria::FafAltitude,      &criteria::BelowBeforeFaf,
    &criteria::CourseFromFaf,   &criteria::BearingFullScale, &criteria::Mda,
    &criteria::MdaBeforeMap,    &criteria::MissedBegun,      &criteria::MissedCourse,
    &criteria::MissedLevel};

class ApproachProcedure final : public DrillProcedure {
  public:
    // Being constexpr, it lets the two global drills be set up before any code runs at startup.
    constexpr explicit ApproachProcedure(bool ndb)
        : DrillProcedure(ndb ? std::span<const Criterion* const>(NdbApproachCriteria)
                             : std::span<const Criterion* const>(VorApproachCriteria),
                         ndb ? Limits.bearingTolerance : Limits.radialTolerance),
          ndb_(ndb) {}
    model::DrillStart Start(uint64_t seed) const override;
    // The start's heading is turned by 180 for the text: 90 is told as 270.
    std::string Task(const model::DrillStart& start) const override;
    // Takes the first and last character off the task as its quotes. If the text does not parse,
    // the start keeps the approach it came with; the altitude is then set by the kind of entry.
    void FromRecord(std::string_view task, model::DrillStart& start) const override;
    // An empty text means no fault.
    std::string Fault(const model::DrillStart& start) const override;
    std::unique_ptr<KindJudge> MakeJudge(const model::DrillStart& start, double passRate,
                                         const model::Wind& wind) const override;
    std::vector<std::string> ProgressLines(const DrillProgress& progress,
                                           const model::DrillStart& start) const override;

  private:
    bool ndb_;
};

extern const ApproachProcedure VorApproachDrill, NdbApproachDrill;

} // namespace judging
