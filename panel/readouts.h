#pragma once

#include "panel/layout.h"

#include <cstdint>
#include <string>

namespace panel {

void UpdateDmeReadout();
void UpdateObsReadout();

// The OBS readout's window on the screen.
ScreenRect ObsReadoutWindow();

// The DME text for a distance in tenths of a readout unit: one decimal below 100, whole
// units from 100 (so it never outgrows its four-character window), dashes from 10000.
std::string DmeText(int64_t tenths);
// The OBS text: the course right-aligned in three characters.
std::string ObsText(double course);

} // namespace panel
