#pragma once
// The judgement as lines of text: for the terminal and for the picture alike.

#include "judging/judgement.h"

#include <string>
#include <vector>

namespace debrief {

// The debrief judges a flight by the rules and in the words the trainer uses for its drills.
using namespace judging;

// Seconds as m:ss.s (or h:mm:ss for an hour and more).
std::string TimeText(double seconds);

std::vector<std::string> ReportLines(const Judge& judge);

} // namespace debrief
