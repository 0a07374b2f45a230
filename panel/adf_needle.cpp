#include "panel/adf_needle.h"
namespace panel {
void ComputeAdfNeedle(int, ScreenPoint (&)[4]) {}
void DrawAdfNeedle(const ScreenPoint (&)[4]) {}
void UpdateAdfNeedle() {}
} // namespace panel
