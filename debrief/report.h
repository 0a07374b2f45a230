#pragma once
// The judgement as lines of text: for the terminal and for the picture alike.

#include "judging/drill_text.h"
#include "judging/judgement.h"
#include "judging/reversals.h"
#include "platform/panel_choice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace debrief {

// The debrief judges a flight by the rules and in the words the trainer uses for its drills.
using namespace judging;

// A drill's course and the intercepts of it its verdict judges (DrillJudge::CourseJudgement);
// or the kind's own listing of its figures (DrillVerdict::listing), for a kind whose verdict
// judges no intercept.
struct DrillCourse {
    int course;
    const Judge* judge;
    const std::vector<std::string>* listing = nullptr; // none or empty: the intercepts
};

// The intercepts and station passages of a flight. With a drill, the intercepts are those of
// the drill's course as its verdict judges them, or the kind's listing in their place (a hold's
// inbound legs, an arc and its last radial, with the verdict's figures). The passages are
// always the flight's own.
std::vector<std::string> ReportLines(const Judge& judge, const DrillCourse* drill = nullptr);

// The passes where the aircraft was put elsewhere (flightlog/repositions.h), with how many more
// there were than those; nothing for none.
std::vector<std::string> PlacingLines(const std::vector<uint64_t>& passes, uint64_t more,
                                      double passRate);

// The reversals, each with its time, the turn and how far off the course it began; and the
// panel the flight was shown on when it was not the classic one.
std::vector<std::string> ReversalLines(const ReversalCounter& reversals, double passRate,
                                       const platform::PanelChoice& panel = {});

} // namespace debrief
