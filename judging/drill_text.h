#pragma once
// What a drill says to the pilot: its task, and the verdict when the flight ends.

#include "judging/drill_verdict.h"
#include "model/drill.h"

#include <string>
#include <vector>

namespace judging {

// "intercept the 060 radial outbound"
std::string DrillTask(const model::DrillStart& start);

// "Drill vor-outbound, seed 1234: intercept the 060 radial outbound"
std::string DrillHeadline(const model::DrillStart& start);

// One line a criterion ("pass  established within 3:00      after 1:12"), then the verdict.
std::vector<std::string> VerdictLines(const DrillVerdict& verdict);

// Seconds as minutes and seconds: "1:12".
std::string SecondsAsTime(double seconds);

} // namespace judging
