#pragma once

#include "panel/layout.h"
#include "panel/shapes.h"

namespace panel {

inline ScreenPoint vorNeedleEnd, vorOldNeedleEnd;

ScreenPoint VorNeedlePivot();
ScreenPoint VorNeedleEndFor(double n); // n a whole number of degrees
void DrawVorNeedle(ScreenPoint end);   // the line from the pivot, in the current colour
void UpdateVorDisplay();

// The flag's window on the screen.
ScreenRect VorFlagWindow();
// Takes off (or puts back: it is XOR) what moves across the VOR's windows, around their
// rewriting: the needle, or on the HSI its course picture and card ticks. Leaves colour 14.
void ToggleVorUnderWindows();

} // namespace panel
