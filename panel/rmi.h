#pragma once
// The radio magnetic indicator, in the ADF's circle on the RMI panel: a compass card turned
// with the heading under the ADF's needle, so that the needle's head reads the bearing to the
// station and its tail the radial the aircraft is on. The ADF's fixed aircraft stays, with a
// lubber line above it at the top of the card.

namespace panel {

// The card's first ticks, on the static face (the circle and the aircraft are the ADF's).
void DrawRmiFace();
// The first full draw: the card's labels and lubber line, before the needle is drawn.
void DrawRmiMovingParts();
// Before the needle's update each pass: the card turned when the rounded heading changed, the
// needle off meanwhile.
void UpdateRmiCard();

} // namespace panel
