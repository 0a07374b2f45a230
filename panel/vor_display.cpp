#include "panel/vor_display.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/hsi.h"
#include "panel/layout.h"
#include "panel/shown_copies.h"
#include "panel/symbol_clearance.h"
#include "platform/math/trig.h"
#include "platform/screen/graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace panel {

ScreenPoint VorNeedlePivot() {
    return {vorCentreX,
            vorCentreY - static_cast<int32_t>(model::Round(dialRadius * 0.8 * model::aspectRatio))};
}

ScreenPoint VorNeedleEndFor(double n) {
    // Deflections run far beyond the trig tables' range, so the real functions serve here.
    const double a = (VorNeedleShape[0].angle + n + 90) * 0.0174532925194;
    return {vorCentreX +
                static_cast<int32_t>(model::Round(platform::math::Cos(a) * dialRadius / 1.1)),
            vorCentreY + static_cast<int32_t>(model::Round(platform::math::Sin(a) * dialRadius /
                                                           1.1 * model::aspectRatio))};
}

void DrawVorNeedle(ScreenPoint end) {
    const ScreenPoint pivot = VorNeedlePivot();
    Line(pivot.x, pivot.y, end.x, end.y);
}

namespace {

struct FlagPlace {
    int left, top, right, bottom; // window, offsets from the VOR centre
    int textX, navX;              // "FROM" / " TO " and "NAV", on the window's top row
};

FlagPlace FlagPlaceFor(char adapter) {
    if (adapter == 'e') return {30, -20, 60, -10, 30, 35};
    return {30, -30, 70, -20, 30, 35};
}

// The deflection, bit for bit, that the shown copy was last found to match: the same
// deflection with the same shown copy needs no rounding.
struct NeedleInput {
    uint64_t deflection;
    double shown;
    bool known;
};
NeedleInput lastNeedle = {};

void MoveNeedle() {
    const uint64_t deflection = std::bit_cast<uint64_t>(model::cdiDeflection);
    if (lastNeedle.known && deflection == lastNeedle.deflection &&
        shownCdiDeflection == lastNeedle.shown)
        return;
    const double n = model::Round(model::cdiDeflection);
    lastNeedle = {deflection, n, n == n};
    if (n == shownCdiDeflection) return;
    shownCdiDeflection = n;
    vorOldNeedleEnd = vorNeedleEnd;
    vorNeedleEnd = VorNeedleEndFor(n);
    SetColor(14);
    DrawVorNeedle(vorNeedleEnd);
    DrawVorNeedle(vorOldNeedleEnd);
}

void ShowFlag() {
    if (model::toFromFlag == shownToFromFlag) return;
    shownToFromFlag = model::toFromFlag;

    const FlagPlace f = FlagPlaceFor(adapterCode);
    const int x1 = vorCentreX + f.left, y1 = vorCentreY + f.top;
    const int textY = y1;
    // The text reaches one column past the EGA window; the lifted area covers both.
    const bool lifted = LiftMapSymbol(x1, y1, std::max(vorCentreX + f.right, x1 + 31),
                                      std::max(vorCentreY + f.bottom, textY + 7));

    // The needle is taken off while its pixels in the window are cleared and put back over
    // the new text, so its XOR picture stays whole.
    ToggleVorUnderWindows();
    SetColor(3);
    SetViewPort(x1, y1, vorCentreX + f.right, vorCentreY + f.bottom, true);
    ClearViewPort();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    // The HSI tells TO and FROM by its triangle: its window shows the NAV flag alone.
    switch (model::toFromFlag) {
    case 'f':
        if (!displays.hsi) OutTextXY(vorCentreX + f.textX, textY, "FROM");
        break;
    case 't':
        if (!displays.hsi) OutTextXY(vorCentreX + f.textX, textY, " TO ");
        break;
    case 'n':
        SetColor(12);
        OutTextXY(vorCentreX + f.navX, textY, "NAV");
        break;
    default: break;
    }
    ToggleVorUnderWindows();

    PutBackMapSymbol(lifted);
}

} // namespace

ScreenRect VorFlagWindow() {
    const FlagPlace f = FlagPlaceFor(adapterCode);
    return {vorCentreX + f.left, vorCentreY + f.top, vorCentreX + f.right, vorCentreY + f.bottom};
}

void ToggleVorUnderWindows() {
    if (displays.hsi) {
        ToggleHsiUnderWindows();
    } else {
        SetColor(14);
        DrawVorNeedle(vorNeedleEnd);
    }
}

void UpdateVorDisplay() {
    if (displays.hsi)
        UpdateHsi();
    else
        MoveNeedle();
    ShowFlag();
}

} // namespace panel
