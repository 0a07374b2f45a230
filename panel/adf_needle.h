#pragma once

#include "panel/shapes.h"

namespace panel {

inline ScreenPoint adfNeedlePoints[4], adfOldNeedlePoints[4];

// Needle points for a whole-degree bearing n.
void ComputeAdfNeedle(int n, ScreenPoint (&points)[4]);
void DrawAdfNeedle(const ScreenPoint (&points)[4]);
void UpdateAdfNeedle();

} // namespace panel
