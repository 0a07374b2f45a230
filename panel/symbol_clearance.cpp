/*
 * Keeps one flag for whether the map symbol is on the screen and uses it to decide when drawing
 * elsewhere must lift the symbol. A lift and its put-back are the same drawing done twice, so
 * symbolPoints must not change between them.
 */
#include "panel/symbol_clearance.h"

#include "panel/layout.h"
#include "panel/map_plot.h"
#include "platform/screen/graphics.h"

#include <algorithm>

namespace panel {

namespace {

bool symbolOnScreen = false;

// Tests the outline's bounding box, not its lines, so a rectangle lying in a gap of the outline
// also counts as reached.
bool SymbolReaches(int x1, int y1, int x2, int y2) {
    int left = symbolPoints[0].x, right = left, top = symbolPoints[0].y, bottom = top;
    for (const SymbolPoint& p : symbolPoints) {
        left = std::min<int>(left, p.x);
        right = std::max<int>(right, p.x);
        top = std::min<int>(top, p.y);
        bottom = std::max<int>(bottom, p.y);
    }
    return left <= x2 && right >= x1 && top <= y2 && bottom >= y1;
}

} // namespace

void ToggleMapSymbol() {
    const int colour = GetColor();
    SetColor(12);
    // Sixteen points give fifteen segments, each from the point before.
    for (int i = 1; i < 16; ++i)
        Line(symbolPoints[i - 1].x, symbolPoints[i - 1].y, symbolPoints[i].x, symbolPoints[i].y);
    SetColor(colour);
}

bool LiftMapSymbol(int x1, int y1, int x2, int y2) {
    if (!symbolOnScreen || !SymbolReaches(x1, y1, x2, y2)) return false;
    ToggleMapSymbol();
    return true;
}

bool LiftMapSymbolOverDial(int cx, int cy) {
    return LiftMapSymbol(cx - dialCircleRadius, cy - dialCircleRadius, cx + dialCircleRadius,
                         cy + dialCircleRadius);
}

void PutBackMapSymbol(bool lifted) {
    if (lifted) ToggleMapSymbol();
}

void MapSymbolDrawn() {
    symbolOnScreen = true;
}

void MapSymbolCleared() {
    symbolOnScreen = false;
}

} // namespace panel
