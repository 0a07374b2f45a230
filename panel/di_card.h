#pragma once
// The directional indicator's turning card: labels every 30 degrees and the tick ring,
// turned from shownHeading to the current heading, and the lubber line.

#include <string_view>

namespace panel {

// A card label's text and the top-left corner it stands at, on a card turned for the
// whole-degree heading h about (cx, cy): label 0, 30, ... 330. The DI's card, and the HSI's
// and the RMI's, which turn as it does.
struct CardLabel {
    std::string_view text;
    int x, y;
};
CardLabel CardLabelAt(int cx, int cy, int label, int h);

void DrawDiLabel(int label, int heading); // label 0, 30, ... 330 at whole-degree heading
void DrawDiLabels();
void DrawDiTicks();

} // namespace panel
