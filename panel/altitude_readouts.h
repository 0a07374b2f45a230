#pragma once
// The vertical dimension's readouts, shown only while it is flown (an approach): the altitude,
// the vertical speed and the approach's clock, in the map's top-left corner, west of the
// station, where the approach (laid east of it) never flies. Like the DME and OBS readouts, each
// is rewritten in its own window only when its text changes, and first drawn in the first pass.

#include "model/altitude.h"
#include "model/state.h"
#include "panel/shown_copies.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace panel {

// Those of the readouts whose text changed, rewritten.
void RewriteAltitudeReadouts();

// A pass's update: compares only, unless a text may have changed. Less than half a foot from
// the feet shown, the altitude rounds to them; at the half, or where the difference rounds up
// to it, Round decides.
inline void UpdateAltitudeReadouts() {
    if (!model::altitudeFlown) return;
    if (std::fabs(model::altitude - shownAltitude) < 0.5 &&
        model::verticalSpeed == shownVerticalSpeed && model::clockSeconds == shownClockSeconds)
        [[likely]]
        return;
    RewriteAltitudeReadouts();
}

// The texts, five characters each: whole feet ("-----" beyond -9999 to 99999), feet a minute
// signed ("+500", "0", "-2000"; "-----" beyond four digits), the clock as m:ss (" 2:05";
// "--:--" from 100 minutes).
std::string AltitudeText(double feet);
std::string VerticalSpeedText(double feetAMinute);
std::string ClockText(uint64_t seconds);

} // namespace panel
