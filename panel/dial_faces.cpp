/*
 * Paints the part of the instrument panel that stays put while the pictures over it move.
 * DrawStaticFaces runs the steps in copy mode on a cleared screen, for the layout and displays in
 * force, and leaves XOR mode set for the moving parts. On the way it works out the DI's tick
 * rings, which the turning cards later look up by DiTickPhase.
 */
#include "panel/dial_faces.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/hsi.h"
#include "panel/layout.h"
#include "panel/rmi.h"
#include "panel/shapes.h"
#include "panel/shown_copies.h"
#include "panel/symbol_clearance.h"
#include "platform/screen/graphics.h"

#include <string>

namespace panel {

// The ring repeats every 10 degrees, so the last digit of 360 minus the heading is enough: 273
// gives 87 and phase 7. Above 360 the remainder is negative, and dropping its sign keeps the table
// index within 0 to 9.
int DiTickPhase(double heading) {
    const int64_t p = (360 - model::RoundToInt(heading)) % 10;
    return static_cast<int>(p < 0 ? -p : p);
}

namespace {

void DrawMapFrame() {
    SetColor(1);
    MoveTo(0, 0);
    LineTo(GetMaxX(), 0);
    LineTo(GetMaxX(), mapFrameBottomY);
    LineTo(0, mapFrameBottomY);
    LineTo(0, 0);
}

void DrawCirclesAndVorScale() {
    SetColor(15);
    Circle(diCentreX, diCentreY, dialCircleRadius);
    Circle(adfCentreX, adfCentreY, dialCircleRadius);
    Circle(vorCentreX, vorCentreY, dialCircleRadius);
    if (displays.hsi) return; // its scale turns with its card
    Circle(vorCentreX, vorCentreY, static_cast<int>(model::Round(dialCircleRadius / 6.0)));

    // Truncated, while the circle's radius above is rounded: a dial radius of 70 gives a circle of
    // 12 and steps of 11. The dots start at 2 because the circle takes the place of the first
    // step.
    const int dotSpacing = dialCircleRadius / 6;
    for (int n = 2; n <= 5; ++n) {
        Circle(vorCentreX + n * dotSpacing, vorCentreY, 2);
        Circle(vorCentreX - n * dotSpacing, vorCentreY, 2);
    }
    Circle(vorCentreX, vorCentreY, 2);

    // Whole-pixel offsets: the marks are not aspect corrected.
    for (int n = 2; n <= 3; ++n) {
        Line(vorCentreX - 5, vorCentreY - n * dotSpacing, vorCentreX + 5,
             vorCentreY - n * dotSpacing);
        Line(vorCentreX - 5, vorCentreY + n * dotSpacing, vorCentreX + 5,
             vorCentreY + n * dotSpacing);
    }
}

void DrawTick(int cx, int cy, int t, int innerRadius) {
    const ScreenPoint inner = PolarPoint(cx, cy, t, innerRadius);
    const ScreenPoint outer = PolarPoint(cx, cy, t, dialRadius);
    Line(inner.x, inner.y, outer.x, outer.y);
}

// The ADF's numbered card, and the same tick ring on the ADF and the VOR; none in a circle
// whose display has a turning card (the HSI, the RMI).
void DrawAdfCardAndTicks() {
    const bool adf = !displays.rmi, vor = !displays.hsi;
    SetColor(15);
    for (int a = 0; a <= 350; a += 10) {
        // Table angle 270 is up, so 0 stands at the top and 9 (a = 90) at the right. Moving left 5
        // pixels a character keeps one and two digits about centred.
        if (adf && a % 30 == 0) {
            const std::string text = std::to_string(a / 10);
            const ScreenPoint p = PolarPoint(0, 0, a + 270, dialRadius, 0.8);
            OutTextXY(adfCentreX + 2 + p.x - 5 * int(text.size()), adfCentreY + p.y - 3, text);
        }
        if (adf) DrawTick(adfCentreX, adfCentreY, a, longTickInnerRadius);
        if (vor) DrawTick(vorCentreX, vorCentreY, a, longTickInnerRadius);
        if (adf) DrawTick(adfCentreX, adfCentreY, a + 5, shortTickInnerRadius);
        if (vor) DrawTick(vorCentreX, vorCentreY, a + 5, shortTickInnerRadius);
    }
}

TickSegment TickAt(int t, int innerRadius) {
    const ScreenPoint inner = PolarPoint(diCentreX, diCentreY, t, innerRadius);
    const ScreenPoint outer = PolarPoint(diCentreX, diCentreY, t, dialRadius);
    return {static_cast<int16_t>(inner.x), static_cast<int16_t>(inner.y),
            static_cast<int16_t>(outer.x), static_cast<int16_t>(outer.y)};
}

void FillDiTickTable() {
    for (int p = 0; p < 10; ++p)
        for (int j = 0; j < 36; ++j) {
            // Long ticks must keep the even entries: DrawCardTicks steps through the table by two
            // to get them alone.
            DiTickTable[p][2 * j] = TickAt(p + 10 * j, longTickInnerRadius);
            DiTickTable[p][2 * j + 1] = TickAt(p + 5 + 10 * j, shortTickInnerRadius);
        }
}

void DrawDiTicksOnce(int phase) {
    SetColor(15);
    for (const TickSegment& s : DiTickTable[phase]) Line(s.x1, s.y1, s.x2, s.y2);
}

void DrawRunway() {
    ScreenPoint p[7];
    for (int j = 0; j < 7; ++j) {
        p[j] = PolarPoint(mapCentreX, mapCentreY, RunwayShape[j].angle + 300, RunwayShape[j].radius,
                          1.2);
        p[j].x += 40;
        p[j].y -= 20;
    }
    SetColor(7);
    for (int j = 1; j < 5; ++j) Line(p[j - 1].x, p[j - 1].y, p[j].x, p[j].y);
    // Points 5 and 6 are the centre line. The solid style is set again afterwards, or later lines
    // would come out broken too.
    SetLineStyle(CenterLn, 2, NormWidth);
    Line(p[5].x, p[5].y, p[6].x, p[6].y);
    SetLineStyle(SolidLn, 2, NormWidth);
}

} // namespace

void DrawFixedAircraft(int cx, int cy, double scale, int colour, int down) {
    ScreenPoint p[16];
    for (int j = 0; j < 16; ++j) {
        p[j] = PolarPoint(cx, cy, AircraftShape[j].angle + 270, AircraftShape[j].radius, scale);
        // Added after scaling, so the shift is the same number of pixels at every scale.
        p[j].y += down;
    }
    SetColor(colour);
    for (int j = 1; j < 16; ++j) Line(p[j - 1].x, p[j - 1].y, p[j].x, p[j].y);
}

void DrawStaticFaces() {
    ClearViewPort();
    MapSymbolCleared();
    // This function ends in XOR mode, so a redraw must go back to copy first, or crossing lines
    // would cancel each other.
    SetWriteMode(CopyPut);
    DrawMapFrame();
    DrawCirclesAndVorScale();
    DrawAdfCardAndTicks();
    // Filled before any ring is drawn from it, and again at each call because the ticks depend on
    // the layout's centre and radii.
    FillDiTickTable();
    DrawDiTicksOnce(DiTickPhase(shownHeading));

    SetColor(15);
    Circle(mapCentreX + static_cast<int>(model::Round(model::stationX)),
           mapCentreY + static_cast<int>(model::Round(model::stationY)), 3);

    DrawFixedAircraft(adfCentreX, adfCentreY, 0.7, 9);
    DrawFixedAircraft(diCentreX, diCentreY, 1.2, 12);
    DrawRunway();
    if (displays.hsi) DrawHsiFace();
    if (displays.rmi) DrawRmiFace();

    // Every moving picture from here on is drawn, and erased, in XOR.
    SetWriteMode(XorPut);
    SetColor(14);
}

} // namespace panel
