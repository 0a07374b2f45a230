#include "panel/map_marks.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/layout.h"
#include "panel/map_plot.h"
#include "platform/screen/graphics.h"

namespace panel {

namespace {

model::MapMarks shown;

// Half the cross across, in pixels; upright, as tall to the eye on every screen.
constexpr int CrossArm = 5;

void ToggleCross(int x, int y) {
    const platform::ScreenPoint p = PixelOfMapPoint({x, y});
    const int up = int(model::RoundToInt(CrossArm * model::aspectRatio));
    SetColor(14);
    Line(p.x - CrossArm, p.y, p.x + CrossArm, p.y);
    // Upright in two halves: XOR-drawn twice, the middle would vanish.
    Line(p.x, p.y - up, p.x, p.y - 1);
    Line(p.x, p.y + 1, p.x, p.y + up);
}

// The text's window at the foot of the map, inside the frame.
ScreenRect TextWindow(const std::string& text) {
    return {2, mapFrameBottomY - 12, 6 + TextWidth(text) + 1, mapFrameBottomY - 2};
}

void RewriteText(const std::string& old, const std::string& text) {
    if (!old.empty()) {
        const ScreenRect w = TextWindow(old);
        SetViewPort(w.x1, w.y1, w.x2, w.y2, true);
        ClearViewPort();
        SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    }
    if (text.empty()) return;
    SetColor(3);
    OutTextXY(6, mapFrameBottomY - 10, text);
}

// The pictures of the marks, XOR-drawn: the second toggle takes them off again.
void TogglePictures(const model::MapMarks& m) {
    if (m.cross) ToggleCross(m.crossX, m.crossY);
    if (!m.reveal) return;
    ToggleCross(m.markX, m.markY);
    // Where the map shows the aircraft already (a replay), it is not drawn again over itself.
    if (!mapSymbolHidden) return;
    SymbolPoint points[16];
    ComputeSymbolPoints(m.aircraftX, m.aircraftY, m.heading, points);
    SetColor(12);
    for (int i = 1; i < 16; ++i) Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void Redraw(const model::MapMarks& now) {
    const int colour = GetColor();
    TogglePictures(shown);
    RewriteText(MapMarksText(shown), MapMarksText(now));
    TogglePictures(now);
    shown = now;
    SetColor(colour);
}

} // namespace

std::string MapMarksText(const model::MapMarks& m) {
    if (!m.reveal) return {};
    return model::MarkOffText(m.radialTenths, m.distanceHundredths) +
           (m.passed ? ": pass" : ": fail");
}

void RedrawMapMarks() {
    if (model::mapMarks == shown) return;
    Redraw(model::mapMarks);
}

void DrawMapMarksAfresh() {
    shown = {};
    Redraw(model::mapMarks);
}

} // namespace panel
