#include "panel/di_card.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/dial_faces.h"
#include "panel/layout.h"
#include "panel/shapes.h"
#include "panel/shown_copies.h"
#include "panel/trig_tables.h"
#include "platform/screen/graphics.h"

#include <string_view>

namespace panel {

namespace {

// The texts of labels 0, 30, ... 330.
constexpr std::string_view LabelTexts[12] = {"N", "3",  "6",  "E", "12", "15",
                                             "S", "21", "24", "W", "30", "33"};

int Rounded(double v) {
    return static_cast<int>(model::RoundToInt(v));
}

// A label's offset from the centre at each table angle a label can take (label + 450 - h for a
// heading 0 to 360), worked out once for the layout in force: the cards turn every degree.
constexpr int FirstLabelAngle = 90, LastLabelAngle = 780;
ScreenPoint labelOffsets[LastLabelAngle - FirstLabelAngle + 1];
int32_t offsetsFor[2] = {}; // the radius and SinTab[90] they were worked out with

ScreenPoint LabelOffset(int t) {
    if (t < FirstLabelAngle || t > LastLabelAngle) return PolarPoint(0, 0, t, dialRadius, 0.78);
    if (offsetsFor[0] != dialRadius || offsetsFor[1] != SinTab[90]) {
        for (int a = FirstLabelAngle; a <= LastLabelAngle; ++a)
            labelOffsets[a - FirstLabelAngle] = PolarPoint(0, 0, a, dialRadius, 0.78);
        offsetsFor[0] = dialRadius;
        offsetsFor[1] = SinTab[90];
    }
    return labelOffsets[t - FirstLabelAngle];
}

} // namespace

CardLabel CardLabelAt(int cx, int cy, int label, int h) {
    const std::string_view text = LabelTexts[label / 30 % 12];
    const ScreenPoint d = LabelOffset(label + 450 - h);
    return {text, cx + 2 + d.x - 5 * int(text.size()), cy + d.y - 3};
}

void DrawDiLabel(int label, int heading) {
    const CardLabel l = CardLabelAt(diCentreX, diCentreY, label, heading);
    OutTextXY(l.x, l.y, l.text);
}

void DrawDiLabels() {
    // Text ignores XOR: an old label is erased by writing it again in black. All are erased
    // before any is drawn: after a turn of some 20 degrees or more a label's new place
    // overlaps another label's old one, whose later erase would cut the new glyphs.
    SetColor(0);
    for (int a = 0; a <= 330; a += 30) DrawDiLabel(a, Rounded(shownHeading));
    SetColor(15);
    for (int a = 0; a <= 330; a += 30) DrawDiLabel(a, Rounded(model::heading));
}

void DrawDiTicks() {
    const int next = DiTickPhase(model::heading), old = DiTickPhase(shownHeading);
    SetColor(15);
    for (int i = 0; i < 72; ++i) {
        const TickSegment& n = DiTickTable[next][i];
        const TickSegment& o = DiTickTable[old][i];
        Line(n.x1, n.y1, n.x2, n.y2);
        Line(o.x1, o.y1, o.x2, o.y2);
    }
    // Drawn last and in copy, so it shows over the XOR ticks and mends any label erase.
    SetWriteMode(CopyPut);
    SetColor(12);
    const int top = adapterCode == 'v' ? diCentreY - dialRadius : diCentreY - 68;
    Line(diCentreX, top, diCentreX, diLubberBottomY);
    SetWriteMode(XorPut);
    SetColor(15);
}

} // namespace panel
