/*
 * Declares the hold drill: the seven criteria its verdict judges, and the procedure that starts a
 * hold, words it, reads it back from a record and makes its judge. The criteria take their bounds
 * from the shared Limits at compile time, so judging and wording follow one set of numbers. Their
 * identity is their address, which hold_kind.cpp compares to choose each one's words.
 */
#pragma once
// The hold's home: a hold at the station on a radial, 1-minute legs, judged by HoldJudge
// (hold_judge.h) on its entry and its circuits.

#include "judging/drill_criteria.h"
#include "judging/drill_kinds.h"

#include <string>

namespace judging {

namespace criteria {
inline constexpr Criterion OverStation = {
    "overStation", "over the station after", Unit::Seconds, {.high = Limits.timeLimitSeconds}};
// No bounds here: whether the entry flown is among those due is not a range a figure can fall in.
inline constexpr Criterion Entry = {"entry", "entry by the sector rule", Unit::None, {}};
inline constexpr Criterion Circuits = {
    "circuits", "circuits", Unit::Count, {.low = double(Limits.holdCircuits)}};
inline constexpr Criterion Turns = {"turns", "turns the right way", Unit::Count, {}, "turnsFlown"};
inline constexpr Criterion HoldingSide = {"holdingSide",
                                          "across to the non-holding side",
                                          Unit::MapUnits,
                                          {.high = Limits.holdingSideMapUnits}};
// Bounded on both sides, so one figure cannot show the spread; the last name is for the longest
// leg beside it. A 60-second leg with 10 allowed would give 50 to 70.
inline constexpr Criterion InboundLegs = {"inboundLegs",
                                          "inbound legs",
                                          Unit::Seconds,
                                          {.low = Limits.legSeconds - Limits.legWithinSeconds,
                                           .high = Limits.legSeconds + Limits.legWithinSeconds},
                                          "longestInboundLeg"};
// A share from 0 to 1; the verdict's label multiplies it by 100.
inline constexpr Criterion InboundCourse = {
    "inboundCourse", "on the inbound course", Unit::Share, {.low = Limits.onCourseShare}};
} // namespace criteria

// What its verdict judges, in this order.
inline constexpr const Criterion* HoldCriteria[] = {
    &criteria::OverStation, &criteria::Entry,       &criteria::Circuits,     &criteria::Turns,
    &criteria::HoldingSide, &criteria::InboundLegs, &criteria::InboundCourse};

// Holds nothing about a flight: its methods are const and what a flight adds up lives in the judge
// MakeJudge returns, so one shared object serves every hold.
class HoldProcedure final : public DrillProcedure {
  public:
    constexpr HoldProcedure() : DrillProcedure(HoldCriteria, Limits.radialTolerance) {}
    model::DrillStart Start(uint64_t seed) const override;
    std::string Task(const model::DrillStart& start) const override;
    void FromRecord(std::string_view task, model::DrillStart& start) const override;
    std::unique_ptr<KindJudge> MakeJudge(const model::DrillStart& start, double passRate,
                                         const model::Wind& wind) const override;
    std::vector<std::string> ProgressLines(const DrillProgress& progress,
                                           const model::DrillStart& start) const override;
};

extern const HoldProcedure HoldDrill;

// A set of hold entries (model::EntryBit): "teardrop", "teardrop or parallel".
std::string HoldEntriesText(unsigned entries);

} // namespace judging
