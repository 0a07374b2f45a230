#pragma once
// A compass card turned with the heading as the DI's card turns, about another instrument's
// centre: the HSI's in the VOR's circle, the RMI's in the ADF's. Its labels and its ticks, one
// every 10 degrees (the DI's long ones; the DI shows the heading closer), stand where the DI's
// stand about the DI's centre, and its lubber line marks the heading at the top, across the
// ticks. Windows in front of the card (the VOR's flag and OBS readout) keep its
// labels out: they are drawn and erased around them.

#include "panel/layout.h"

#include <span>
#include <string_view>

namespace panel {

struct CompassCard {
    int cx, cy;                        // the instrument's centre
    std::span<const ScreenRect> front; // windows in front of the card
};

// Turns the card from the whole-degree heading it shows to another, as the DI's turns: every
// label erased in black where it stands and drawn in white at its new place, the tick ring of
// the old phase (dial_faces.h's DiTickPhase) XOR-drawn off and the new one on, and the lubber
// line drawn again in copy over the ticks. The same heading draws the labels and the lubber line
// as at the first full draw. Leaves XOR mode set.
void TurnCard(const CompassCard& card, int from, int to);
// The ring of one phase in white, in the write mode in force: XOR takes it off or puts it on,
// the static face draws the first one in copy, as the DI's.
void DrawCardTicks(const CompassCard& card, int phase);

// Text in the current colour, none of it inside a window (the rectangles given).
void TextOutside(int x, int y, std::string_view text, std::span<const ScreenRect> windows);

} // namespace panel
