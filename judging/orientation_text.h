#pragma once
// What "Where am I?" says to the pilot: its task, where it stands beside the screen, and its
// rounds in the verdict.

#include "judging/orientation_judge.h"

#include <string>
#include <vector>

namespace judging {

// "find the aircraft's position from the instruments and mark it on the map, 5 rounds"
std::string OrientationTask();

// "round 2 of 5: mark the aircraft's position", ...
std::vector<std::string> OrientationProgressLines(const OrientationFigures& figures);

// One line a round ("pass  round 1: 087 radial, DME 0.92      4.2 degrees, 0.03 DME off; 0:14"),
// then what a round is graded on.
std::vector<std::string> RoundLines(const OrientationJudge& judge, double passRate);

} // namespace judging
