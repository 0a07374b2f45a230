#pragma once

#include "panel/layout.h"

#include <cstdint>
#include <string>

namespace panel {

void UpdateDmeReadout();
void UpdateObsReadout();

// A readout's window and the two texts written in it, as offsets from a point of the panel.
struct ReadoutPlace {
    int left, top, right, bottom;
    int numberX, numberY, labelX, labelY;
};

// The window at (cx, cy) cleared and the number and label written in cyan, with the map
// symbol kept whole; the current colour is left as it was.
void RewriteReadout(int cx, int cy, const ReadoutPlace& r, const std::string& number,
                    const char* label);

// The OBS readout's window on the screen.
ScreenRect ObsReadoutWindow();

// The DME text for a distance in tenths of a readout unit: one decimal below 100, whole
// units from 100 (so it never outgrows its four-character window), dashes from 10000.
std::string DmeText(int64_t tenths);
// The OBS text: the course right-aligned in three characters.
std::string ObsText(double course);

} // namespace panel
