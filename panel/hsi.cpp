#include "panel/hsi.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/compass_card.h"
#include "panel/dial_faces.h"
#include "panel/layout.h"
#include "panel/readouts.h"
#include "panel/shown_copies.h"
#include "panel/symbol_clearance.h"
#include "panel/trig_tables.h"
#include "panel/vor_display.h"
#include "platform/screen/graphics.h"

#include <algorithm>
#include <cmath>

namespace panel {

namespace {

// The VOR's windows with their frames, in front of the card; set with the face.
ScreenRect front[2];

CompassCard Card() {
    return {vorCentreX, vorCentreY, front};
}

// The point of the card at `along` pixels out along table angle t, the arrow's direction, and
// `left` pixels to its left, the sums of the table's products rounded once.
ScreenPoint CardPoint(int t, int along, int left) {
    const int32_t x = along * CosTab[t] + left * CosTab[t - 90];
    const int32_t y = along * SinTab[t] + left * SinTab[t - 90];
    return {vorCentreX + static_cast<int32_t>(model::Round(x / 1024.0)),
            vorCentreY + static_cast<int32_t>(model::Round(y / 1024.0))};
}

// The card's pixels for 5 degrees of course error: a dot's spacing, that of the VOR's dots.
int DotSpacing() {
    return dialCircleRadius / 6;
}

void Join(ScreenPoint a, ScreenPoint b) {
    Line(a.x, a.y, b.x, b.y);
}

// A small dot in two rows of three, no pixel of it drawn twice.
void Dot(ScreenPoint p) {
    Line(p.x - 1, p.y, p.x + 1, p.y);
    Line(p.x - 1, p.y + 1, p.x + 1, p.y + 1);
}

// The card turned from the heading it shows to h, the course picture off meanwhile: its labels
// are text, erased in black and written in white, which XOR pictures over them would not
// survive. The map symbol is lifted off as over the DI.
void TurnCardUnder(int h, const CoursePicture& old, const CoursePicture& now) {
    const bool lifted = LiftMapSymbolOverDial(vorCentreX, vorCentreY);
    DrawCoursePicture(old);
    TurnCard(Card(), shownHsi.heading, h);
    DrawCoursePicture(now);
    PutBackMapSymbol(lifted);
}

} // namespace

int BarOffset(double deflection) {
    // The needle's turn from straight down, in ninths of a degree of course error; beyond full
    // scale (which no indication reaches) the bar stays pegged.
    double ninths = std::fmod(deflection, 360.0);
    if (ninths < 0) ninths += 360;
    ninths = std::clamp(ninths - 180, -99.0, 99.0);
    return static_cast<int>(model::Round(ninths * DotSpacing() / 45));
}

CoursePicture CoursePictureFor(int heading, double course, double deflection, char flag) {
    // The course's place on the card, as a label's: straight up when it is the heading.
    const int t = static_cast<int>(course) + 450 - heading;
    const int r = dialRadius, s = DotSpacing(), bar = BarOffset(deflection);
    const int tipAt = r * 68 / 100, barbAt = tipAt - r / 7, barbWidth = r / 12;
    const int shaftAt = r * 48 / 100, barAt = r * 28 / 100;
    const int triangleTip = r * 42 / 100, triangleBase = r * 33 / 100, triangleWidth = r / 16;

    CoursePicture p;
    p.tip = CardPoint(t, tipAt, 0);
    p.barbs[0] = CardPoint(t, barbAt, barbWidth);
    p.barbs[1] = CardPoint(t, barbAt, -barbWidth);
    p.shaftEnd = CardPoint(t, shaftAt, 0);
    p.tail[0] = CardPoint(t, -shaftAt, 0);
    p.tail[1] = CardPoint(t, -tipAt, 0);
    p.bar[0] = CardPoint(t, barAt, bar);
    p.bar[1] = CardPoint(t, -barAt, bar);
    p.dots[0] = CardPoint(t, 0, 2 * s);
    p.dots[1] = CardPoint(t, 0, s);
    p.dots[2] = CardPoint(t, 0, -s);
    p.dots[3] = CardPoint(t, 0, -2 * s);
    // TO points to the arrow's head, FROM to its tail; between the bar and the arrow.
    p.triangleShown = flag == 't' || flag == 'f';
    const int way = flag == 'f' ? -1 : 1;
    p.triangle[0] = CardPoint(t, way * triangleTip, 0);
    p.triangle[1] = CardPoint(t, way * triangleBase, triangleWidth);
    p.triangle[2] = CardPoint(t, way * triangleBase, -triangleWidth);
    return p;
}

void DrawCoursePicture(const CoursePicture& p) {
    SetColor(14);
    Join(p.tip, p.barbs[0]);
    Join(p.tip, p.barbs[1]);
    Join(p.tip, p.shaftEnd);
    Join(p.tail[0], p.tail[1]);
    // The bar two pixels wide: its second line beside the first across its run, so that no
    // pixel is drawn twice.
    Join(p.bar[0], p.bar[1]);
    const bool steep = std::abs(p.bar[1].y - p.bar[0].y) >= std::abs(p.bar[1].x - p.bar[0].x);
    Line(p.bar[0].x + steep, p.bar[0].y + !steep, p.bar[1].x + steep, p.bar[1].y + !steep);
    SetColor(15);
    for (const ScreenPoint& d : p.dots) Dot(d);
    if (p.triangleShown) {
        SetColor(3);
        Join(p.triangle[0], p.triangle[1]);
        Join(p.triangle[1], p.triangle[2]);
        Join(p.triangle[2], p.triangle[0]);
    }
    SetColor(14);
}

void DrawHsiFace() {
    // The windows' frames, a pixel outside them, and the card kept out of both.
    const ScreenRect windows[2] = {VorFlagWindow(), ObsReadoutWindow()};
    SetColor(8);
    for (int i = 0; i < 2; ++i) {
        const ScreenRect& w = windows[i];
        front[i] = {w.x1 - 1, w.y1 - 1, w.x2 + 1, w.y2 + 1};
        MoveTo(front[i].x1, front[i].y1);
        LineTo(front[i].x2, front[i].y1);
        LineTo(front[i].x2, front[i].y2);
        LineTo(front[i].x1, front[i].y2);
        LineTo(front[i].x1, front[i].y1);
    }
    // A small aircraft at the centre, its middle on it.
    DrawFixedAircraft(vorCentreX, vorCentreY, 0.35, 12,
                      static_cast<int>(model::Round(7 * model::aspectRatio)));
    DrawCardTicks(Card(), DiTickPhase(shownHsi.heading));
}

void DrawHsiMovingParts() {
    const int h = static_cast<int>(model::RoundToInt(model::heading));
    const double n = model::Round(model::cdiDeflection);
    hsiCourse = CoursePictureFor(h, model::obsCourse, n, model::toFromFlag);
    TurnCard(Card(), shownHsi.heading, h);
    DrawCoursePicture(hsiCourse);
    shownHsi = {static_cast<int16_t>(h), model::obsCourse, n, model::toFromFlag};
}

void UpdateHsi() {
    const int h = static_cast<int>(model::RoundToInt(model::heading));
    const double n = model::Round(model::cdiDeflection);
    const char flag = model::toFromFlag;
    if (h == shownHsi.heading && model::obsCourse == shownHsi.course && n == shownHsi.deflection &&
        flag == shownHsi.flag)
        return;
    const CoursePicture old = hsiCourse;
    hsiCourse = CoursePictureFor(h, model::obsCourse, n, flag);
    if (h != shownHsi.heading) {
        TurnCardUnder(h, old, hsiCourse);
    } else {
        // XOR: the new picture first, then the old one again, which takes it off.
        DrawCoursePicture(hsiCourse);
        DrawCoursePicture(old);
    }
    shownHsi = {static_cast<int16_t>(h), model::obsCourse, n, flag};
}

void ToggleHsiUnderWindows() {
    DrawCoursePicture(hsiCourse);
    DrawCardTicks(Card(), DiTickPhase(shownHsi.heading));
    SetColor(14);
}

} // namespace panel
