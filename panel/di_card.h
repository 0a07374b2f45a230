#pragma once
// The directional indicator's turning card: labels every 30 degrees and the tick ring,
// turned from shownHeading to the current heading, and the lubber line.

namespace panel {

void DrawDiLabel(int label, int heading); // label 0, 30, ... 330 at whole-degree heading
void DrawDiLabels();
void DrawDiTicks();

} // namespace panel
