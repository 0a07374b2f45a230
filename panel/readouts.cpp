#include "panel/readouts.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/layout.h"
#include "panel/shown_copies.h"
#include "panel/symbol_clearance.h"
#include "panel/vor_display.h"
#include "platform/screen/graphics.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace panel {

namespace {

ReadoutPlace DmePlaceFor(char adapter) {
    switch (adapter) {
    case 'h': return {-20, 30, 20, 50, -12, 30, -12, 40};
    case 'e': return {-20, 30, 20, 45, -12, 30, -12, 40};
    default: return {-20, 30, 20, 60, -12, 40, -12, 50};
    }
}

ReadoutPlace ObsPlaceFor(char adapter) {
    if (adapter == 'e') return {30, 10, 60, 30, 30, 10, 30, 20};
    return {30, 20, 70, 40, 30, 20, 30, 30};
}

// The distance, bit for bit, that the shown tenths were last found to match: the same
// distance with the same shown copy needs no division and no rounding.
struct DmeInput {
    uint64_t distance;
    double shown;
    bool known;
};
DmeInput lastDme = {};

} // namespace

std::string DmeText(int64_t tenths) {
    if (tenths < 0) tenths = 0; // a distance is never negative
    if (tenths < 1000) return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    if (tenths < 99995) return std::to_string((tenths + 5) / 10);
    return "----";
}

std::string ObsText(double course) {
    char text[16];
    std::snprintf(text, sizeof text, "%3.0f", course);
    return text;
}

void RewriteReadout(int cx, int cy, const ReadoutPlace& r, const std::string& number,
                    const char* label) {
    // The label's last rows fall below the EGA DME window: the lifted area covers the texts.
    const bool lifted =
        LiftMapSymbol(cx + r.left, cy + r.top, cx + std::max(r.right, r.numberX + 31),
                      cy + std::max(r.bottom, r.labelY + 7));
    const int colour = GetColor();
    SetViewPort(cx + r.left, cy + r.top, cx + r.right, cy + r.bottom, true);
    ClearViewPort();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    SetColor(3);
    OutTextXY(cx + r.numberX, cy + r.numberY, number);
    OutTextXY(cx + r.labelX, cy + r.labelY, label);
    SetColor(colour);
    PutBackMapSymbol(lifted);
}

void UpdateDmeReadout() {
    const uint64_t distance = std::bit_cast<uint64_t>(model::distance);
    if (lastDme.known && distance == lastDme.distance && shownDistance == lastDme.shown) return;
    const double d = model::Round(model::distance / 20);
    lastDme = {distance, d, d == d};
    if (d == shownDistance) return;
    shownDistance = d;
    SetColor(3);
    RewriteReadout(diCentreX, diCentreY, DmePlaceFor(adapterCode),
                   DmeText(model::RoundToInt(model::distance / 20)), "DME");
}

void UpdateObsReadout() {
    if (model::obsCourse == shownObs) return;
    shownObs = model::obsCourse;
    // The VOR needle can cross the window: off before the clear, back over the new text.
    ToggleVorUnderWindows();
    RewriteReadout(vorCentreX, vorCentreY, ObsPlaceFor(adapterCode), ObsText(model::obsCourse),
                   "OBS");
    ToggleVorUnderWindows();
}

ScreenRect ObsReadoutWindow() {
    const ReadoutPlace r = ObsPlaceFor(adapterCode);
    return {vorCentreX + r.left, vorCentreY + r.top, vorCentreX + r.right, vorCentreY + r.bottom};
}

} // namespace panel
