#pragma once
// The judgement as lines of text: for the terminal and for the picture alike.

#include "debrief/judgement.h"

#include <string>
#include <vector>

namespace debrief {

// Seconds as m:ss.s (or h:mm:ss for an hour and more).
std::string TimeText(double seconds);

std::vector<std::string> ReportLines(const Judge& judge);

} // namespace debrief
