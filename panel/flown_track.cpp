#include "panel/flown_track.h"

#include "panel/layout.h"
#include "panel/map_plot.h"
#include "platform/screen/graphics.h"
#include "platform/screen/screen_state.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>

namespace panel {

namespace {

std::bitset<platform::screen::MaxWidth * platform::screen::MaxHeight> flown;
int lastX = 0, lastY = 0; // screen pixels of the last position
bool broken = false;

// Inside the map's frame, where the track is kept.
int Left() {
    return 1;
}
int Right() {
    return GetMaxX() - 1;
}
int Top() {
    return 1;
}
int Bottom() {
    return mapFrameBottomY - 1;
}

void Visit(int x, int y) {
    if (x >= Left() && x <= Right() && y >= Top() && y <= Bottom())
        flown.set(size_t(y) * platform::screen::MaxWidth + size_t(x));
}

// The pixels of the line from (x0, y0) to (x1, y1) that lie inside the frame: the line is cut
// to the frame first, so that a long one far off the map costs no more than one across it.
void VisitLine(int x0, int y0, int x1, int y1) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(x0 - Left()), double(Right() - x0), double(y0 - Top()),
                         double(Bottom() - y0)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return;
    int ax = int(std::lround(x0 + t0 * dx)), ay = int(std::lround(y0 + t0 * dy));
    const int bx = int(std::lround(x0 + t1 * dx)), by = int(std::lround(y0 + t1 * dy));
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    const int ex = std::abs(bx - ax), ey = -std::abs(by - ay);
    for (int error = ex + ey;;) {
        Visit(ax, ay);
        if (ax == bx && ay == by) return;
        const int twice = 2 * error;
        if (twice >= ey) error += ey, ax += sx;
        if (twice <= ex) error += ex, ay += sy;
    }
}

} // namespace

void StartTrack(int x, int y) {
    flown.reset();
    lastX = mapCentreX + x;
    lastY = mapCentreY + y;
    broken = false;
    Visit(lastX, lastY);
}

void TrackPosition(int x, int y) {
    const int sx = mapCentreX + x, sy = mapCentreY + y;
    if (broken)
        Visit(sx, sy);
    else if (std::abs(sx - lastX) <= 1 && std::abs(sy - lastY) <= 1)
        Visit(sx, sy); // most passes that move the plot move it a pixel
    else
        VisitLine(lastX, lastY, sx, sy);
    lastX = sx;
    lastY = sy;
    broken = false;
}

void BreakTrack() {
    broken = true;
}

void DrawTrack() {
    SetWriteMode(CopyPut);
    SetColor(14);
    const size_t width = platform::screen::MaxWidth;
    for (int y = Top(); y <= Bottom(); ++y) {
        for (int x = Left(); x <= Right(); ++x) {
            if (!flown[size_t(y) * width + size_t(x)]) continue;
            const int start = x;
            while (x < Right() && flown[size_t(y) * width + size_t(x + 1)]) ++x;
            Line(start, y, x, y);
        }
    }
    SetColor(12);
    for (int i = 1; i < 16; ++i)
        Line(symbolPoints[i - 1].x, symbolPoints[i - 1].y, symbolPoints[i].x, symbolPoints[i].y);
    SetWriteMode(XorPut);
}

} // namespace panel
