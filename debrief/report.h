#pragma once
// The judgement as lines of text: for the terminal and for the picture alike.

#include "judging/hold_judge.h"
#include "judging/judgement.h"

#include <string>
#include <vector>

namespace debrief {

// The debrief judges a flight by the rules and in the words the trainer uses for its drills.
using namespace judging;

// Seconds as m:ss.s (or h:mm:ss for an hour and more).
std::string TimeText(double seconds);

// A drill's course and the intercepts of it its verdict judges (DrillJudge::CourseJudgement);
// a hold's figures, whose verdict judges its inbound legs instead.
struct DrillCourse {
    int course;
    const Judge* judge;
    const HoldFigures* hold = nullptr;
    int radial = 0; // the hold's
};

// The intercepts and station passages of a flight. With a drill, the intercepts are those of
// the drill's course as its verdict judges them, or a hold's inbound legs with the verdict's
// figures; the passages are always the flight's own.
std::vector<std::string> ReportLines(const Judge& judge, const DrillCourse* drill = nullptr);

} // namespace debrief
