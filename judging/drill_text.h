#pragma once
// What a drill says to the pilot: its task, and the verdict when the flight ends; and what the
// wind and the receiver of any flight add to it.

#include "judging/drill_record.h"
#include "judging/drill_verdict.h"
#include "model/drill.h"
#include "model/wind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace judging {

// A drill whose aircraft the instructor put elsewhere (model/placement.h): its grading ends,
// as its progress and its verdict say.
inline constexpr std::string_view NotGraded = "repositioned: not graded";
// The verdict of such a drill, after its headline.
std::vector<std::string> NotGradedLines();

// "intercept the 060 radial outbound"
std::string DrillTask(const model::DrillStart& start);

// "Drill vor-outbound, seed 1234: intercept the 060 radial outbound"
std::string DrillHeadline(const model::DrillStart& start);

// "240/15": the degrees it blows from and its knots, as a pilot is told a wind.
std::string WindText(const model::Wind& wind);

// The receiver, where the flight names it: "standard VOR receiver", and for a drill flown on
// the standard one by default (DrillKindRow::standardReceiver) "classic VOR receiver" too;
// empty for the classic receiver the trainer always flew.
std::string ReceiverText(const DrillRecord& record);

// What a flight is flown in besides calm air, the classic receiver and the map: "wind 240/15",
// "wind hidden", ReceiverText, "under the hood", joined by commas; empty when none.
std::string ConditionsText(const DrillRecord& record);

// The line before the flight: the drill's headline with the conditions after it ("...; wind
// 240/15"), or for a free flight the conditions and a random wind's seed ("Wind hidden, seed
// 4711"); empty for a free flight in calm air on the classic receiver.
std::string RunHeadline(const DrillRecord& record);

// The window's title: "Vantorel: " and the task, the conditions and the seed in brackets;
// "Vantorel" alone when there is nothing to say.
std::string RunTitle(const DrillRecord& record);

// After a free flight in a hidden wind: "Wind 240/15, drawn from seed 4711"; empty otherwise.
std::string WindRevealed(const DrillRecord& record);

// One line a criterion ("pass  established within 3:00      after 1:12"); in a wind, the wind
// and the correction held against the one needed, and the kind's own lines; the reversals, not
// graded ("note"); then the verdict.
std::vector<std::string> VerdictLines(const DrillVerdict& verdict);

// The words the kinds tell their verdicts in.
//
// A verdict's line: result ("pass", "fail", "wind"), label in 40 columns, figure.
std::string CriterionLine(const char* result, std::string label, const std::string& figure);
// "8.3 degrees"
std::string Degrees(double value);
// An angle off the course: "7.6 degrees right", "0.0 degrees".
std::string Side(double degrees);
// A limit as the label gives it: 8.25 as "8.25", 10 as "10".
std::string PlainNumber(double value);
// A share as a percentage: "96.3%".
std::string Percent(double share);

// Seconds as minutes and seconds: "1:12".
std::string SecondsAsTime(double seconds);

// Seconds as m:ss.s, as the debrief's table gives a pass's time (or h:mm:ss for an hour and
// more).
std::string TimeText(double seconds);

// Whole seconds as a clock shows them: "0:38", or with hours "1:00:00".
std::string ClockText(uint64_t seconds);

// Compass degrees as the instruments show them, in three digits: "045".
std::string CourseText(int degrees);
// A compass bearing as a radial, to the whole degree, north 360: "045".
std::string RadialText(double bearing);

} // namespace judging
