#include "panel/compass_card.h"

#include "panel/di_card.h"
#include "panel/dial_faces.h"
#include "panel/shapes.h"
#include "platform/screen/graphics.h"

#include <algorithm>

namespace panel {

namespace {

bool Meet(const ScreenRect& a, const ScreenRect& b) {
    return a.x1 <= b.x2 && a.x2 >= b.x1 && a.y1 <= b.y2 && a.y2 >= b.y1;
}

// The text's pixels inside area and outside every window: the area is cut into the parts
// around the first window it meets, and each part is cut again by the windows after it.
void TextIn(int x, int y, std::string_view text, const ScreenRect& area,
            std::span<const ScreenRect> windows, bool whole) {
    for (size_t i = 0; i < windows.size(); ++i) {
        const ScreenRect& w = windows[i];
        if (!Meet(area, w)) continue;
        const auto rest = windows.subspan(i + 1);
        if (area.y1 < w.y1) TextIn(x, y, text, {area.x1, area.y1, area.x2, w.y1 - 1}, rest, false);
        if (area.y2 > w.y2) TextIn(x, y, text, {area.x1, w.y2 + 1, area.x2, area.y2}, rest, false);
        const int top = std::max(area.y1, w.y1), bottom = std::min(area.y2, w.y2);
        if (area.x1 < w.x1) TextIn(x, y, text, {area.x1, top, w.x1 - 1, bottom}, rest, false);
        if (area.x2 > w.x2) TextIn(x, y, text, {w.x2 + 1, top, area.x2, bottom}, rest, false);
        return;
    }
    if (whole) {
        OutTextXY(x, y, text);
        return;
    }
    SetViewPort(area.x1, area.y1, area.x2, area.y2, true);
    OutTextXY(x - area.x1, y - area.y1, text);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

} // namespace

void TextOutside(int x, int y, std::string_view text, std::span<const ScreenRect> windows) {
    TextIn(x, y, text, {x, y, x + 8 * int(text.size()) - 1, y + 7}, windows, true);
}

void TurnCard(const CompassCard& card, int from, int to) {
    // As on the DI: every label erased before any is drawn.
    SetColor(0);
    for (int a = 0; a <= 330; a += 30) {
        const CardLabel l = CardLabelAt(card.cx, card.cy, a, from);
        TextOutside(l.x, l.y, l.text, card.front);
    }
    SetColor(15);
    for (int a = 0; a <= 330; a += 30) {
        const CardLabel l = CardLabelAt(card.cx, card.cy, a, to);
        TextOutside(l.x, l.y, l.text, card.front);
    }
    if (DiTickPhase(from) != DiTickPhase(to)) {
        DrawCardTicks(card, DiTickPhase(to));
        DrawCardTicks(card, DiTickPhase(from));
    }
    // From the outer end of the tick straight up to a little inside the long ticks' inner
    // ends, in copy: it shows over the XOR ticks.
    const ScreenPoint top = PolarPoint(card.cx, card.cy, 270, dialRadius);
    const ScreenPoint bottom = PolarPoint(card.cx, card.cy, 270, longTickInnerRadius - 3);
    SetWriteMode(CopyPut);
    SetColor(12);
    Line(top.x, top.y, bottom.x, bottom.y);
    SetWriteMode(XorPut);
}

void DrawCardTicks(const CompassCard& card, int phase) {
    // The DI's long ticks, moved to this centre: a polar point's offset does not depend on it.
    const int dx = card.cx - diCentreX, dy = card.cy - diCentreY;
    SetColor(15);
    for (int j = 0; j < 72; j += 2) {
        const TickSegment& s = DiTickTable[phase][j];
        Line(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy);
    }
}

} // namespace panel
