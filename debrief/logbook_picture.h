#pragma once
// The logbook's progress as an SVG picture, for a student to look at rather than read: for
// each drill flown, its verdicts flight by flight, and each criterion's figure against the
// flight's number, with the band its limit allows shaded.

#include "debrief/logbook_progress.h"

#include <cstdio>
#include <string>

namespace debrief {

// Writes the picture of the progress in the logbook called name; false when out failed.
bool WriteProgressPicture(std::FILE* out, const Progress& progress, const std::string& name);

} // namespace debrief
