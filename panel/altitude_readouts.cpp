#include "panel/altitude_readouts.h"

#include "model/round.h"
#include "panel/readouts.h"

#include <cstdio>

namespace panel {

namespace {

// Offsets from the map frame's top-left corner, the same on every adapter: three lines of
// label and number, 8 pixels inside the frame, their windows touching. The corner lies 27 or
// more pixels west of the station and 70 or more above it, clear of the aircraft symbol over
// the station on every screen.
constexpr ReadoutPlace AltitudePlace = {6, 7, 87, 16, 48, 8, 8, 8};
constexpr ReadoutPlace VerticalSpeedPlace = {6, 17, 87, 26, 48, 18, 8, 18};
constexpr ReadoutPlace ClockPlace = {6, 27, 87, 36, 48, 28, 8, 28};

std::string Formatted(const char* format, long long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string AltitudeText(double feet) {
    const int64_t f = model::RoundToInt(feet);
    return f < -9999 || f > 99999 ? "-----" : Formatted("%5lld", f);
}

std::string VerticalSpeedText(double feetAMinute) {
    const int64_t v = model::RoundToInt(feetAMinute);
    if (v < -9999 || v > 9999) return "-----";
    return Formatted(v == 0 ? "%5lld" : "%+5lld", v);
}

std::string ClockText(uint64_t seconds) {
    if (seconds >= 100 * 60) return "--:--";
    char text[16];
    std::snprintf(text, sizeof text, "%2u:%02u", unsigned(seconds / 60), unsigned(seconds % 60));
    return text;
}

void RewriteAltitudeReadouts() {
    if (const double feet = model::Round(model::altitude); feet != shownAltitude) {
        shownAltitude = feet;
        RewriteReadout(0, 0, AltitudePlace, AltitudeText(feet), "ALT");
    }
    if (model::verticalSpeed != shownVerticalSpeed) {
        shownVerticalSpeed = model::verticalSpeed;
        RewriteReadout(0, 0, VerticalSpeedPlace, VerticalSpeedText(model::verticalSpeed), "V/S");
    }
    if (model::clockSeconds != shownClockSeconds) {
        shownClockSeconds = model::clockSeconds;
        RewriteReadout(0, 0, ClockPlace, ClockText(model::clockSeconds), "TIME");
    }
}

} // namespace panel
