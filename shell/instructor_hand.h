#pragma once
// The instructor's hand on the map, from the window's or the page's pointer or a key script's
// place:X,Y,HEADING: a click or a tap on the map while flying or paused puts the aircraft
// there, and a drag from that point sets its heading the way it is drawn. It is applied in the
// pass that takes it, before the flight step: the log shows it as a row whose position jumps,
// the link carries it with its pass, and in a drill it ends the grading. In a drill that marks
// the map (drill_run.h) a click, a tap or a script's mark is the pilot's mark instead, where the
// gesture was let go. A gesture off the map, a mark outside such a drill or one it does not take
// now, or a placing that neither moves the aircraft a map unit nor turns it a degree is ignored
// and leaves no trace.

#include "model/placement.h"

#include <optional>

namespace shell {

// Each pass in flight, after the pilot's key: the gesture made since the last pass, if any.
void TakeInstructorsHand();
// Puts the aircraft where the hand placed it (a flight flown again from its link does too),
// or nothing with none; PlacedThisPass tells which until the next pass.
void PlaceAircraft(const std::optional<model::Placement>& placement);
const std::optional<model::Placement>& PlacedThisPass();

} // namespace shell
