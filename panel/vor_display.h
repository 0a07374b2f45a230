#pragma once

#include "panel/shapes.h"

namespace panel {

inline ScreenPoint vorNeedleEnd, vorOldNeedleEnd;

ScreenPoint VorNeedlePivot();
ScreenPoint VorNeedleEndFor(double n); // n a whole number of degrees
void DrawVorNeedle(ScreenPoint end);   // the line from the pivot, in the current colour
void UpdateVorDisplay();

} // namespace panel
