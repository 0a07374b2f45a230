#include "panel/di_card.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/dial_faces.h"
#include "panel/layout.h"
#include "panel/shapes.h"
#include "panel/shown_copies.h"
#include "platform/screen/graphics.h"

#include <string>

namespace panel {

namespace {

std::string LabelText(int label) {
    switch (label) {
    case 0: return "N";
    case 90: return "E";
    case 180: return "S";
    case 270: return "W";
    default: return std::to_string(label / 10);
    }
}

int Rounded(double v) {
    return static_cast<int>(model::RoundToInt(v));
}

} // namespace

CardLabel CardLabelAt(int cx, int cy, int label, int h) {
    std::string text = LabelText(label);
    const ScreenPoint d = PolarPoint(0, 0, label + 450 - h, dialRadius, 0.78);
    const int x = cx + 2 + d.x - 5 * int(text.size()), y = cy + d.y - 3;
    return {std::move(text), x, y};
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
