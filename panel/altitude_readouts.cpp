#include "panel/altitude_readouts.h"

#include "model/altitude.h"
#include "model/round.h"
#include "model/state.h"
#include "panel/readouts.h"
#include "panel/shown_copies.h"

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

// Each readout rewritten when its text changed; apart, so that a pass that changes none only
// compares.
void ShowAltitude(double altitude) {
    const double feet = model::Round(altitude);
    if (feet == shownAltitude) return;
    shownAltitude = feet;
    RewriteReadout(0, 0, AltitudePlace, AltitudeText(feet), "ALT");
}

void ShowVerticalSpeed() {
    shownVerticalSpeed = model::verticalSpeed;
    RewriteReadout(0, 0, VerticalSpeedPlace, VerticalSpeedText(model::verticalSpeed), "V/S");
}

void ShowClock() {
    shownClockSeconds = int64_t(model::clockSeconds);
    RewriteReadout(0, 0, ClockPlace, ClockText(model::clockSeconds), "TIME");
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

void UpdateAltitudeReadouts() {
    if (!model::altitudeFlown) return;
    // Strictly within half a foot of the feet shown, the altitude rounds to them: a pass of a
    // climb or descent mostly needs no rounding. At the half itself Round decides.
    const double a = model::altitude;
    if (!(a > shownAltitude - 0.5 && a < shownAltitude + 0.5)) [[unlikely]]
        ShowAltitude(a);
    if (model::verticalSpeed != shownVerticalSpeed) [[unlikely]]
        ShowVerticalSpeed();
    if (int64_t(model::clockSeconds) != shownClockSeconds) [[unlikely]]
        ShowClock();
}

} // namespace panel
