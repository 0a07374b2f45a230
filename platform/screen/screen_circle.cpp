// Circle outlines: a midpoint ellipse whose vertical radius follows the mode's aspect pair,
// always in copy mode and solid, clipped per pixel.
#include "platform/screen/graphics.h"
#include "platform/screen/screen_state.h"

#include <cstdint>

using namespace platform::screen;

namespace {

struct Plotter {
    int64_t cx, cy;
    uint8_t ink;

    void Plot(int64_t x, int64_t y) const {
        if (x < clipRect.x1 || x > clipRect.x2 || y < clipRect.y1 || y > clipRect.y2) return;
        *PixelAddress(x, y) = ink;
    }
    // The four mirror images of an outline point of the first quadrant.
    void Plot4(int64_t x, int64_t y) const {
        Plot(cx + x, cy + y);
        Plot(cx - x, cy + y);
        Plot(cx + x, cy - y);
        Plot(cx - x, cy - y);
    }
};

// Midpoint ellipse with radii a (horizontal) and b (vertical), both > 0, with decision values
// scaled by 4 to stay whole. T must hold about 4 a^2 b^2.
template <typename T> void Ellipse(const Plotter& out, int64_t a, int64_t b) {
    const T a2 = T(a) * a, b2 = T(b) * b;
    int64_t x = 0, y = b;
    T px = 0, py = 2 * a2 * y;
    // Region 1: slope shallower than -1, one step in x each time.
    T p = 4 * b2 - 4 * a2 * b + a2;
    out.Plot4(x, y);
    while (px < py) {
        ++x;
        px += 2 * b2;
        if (p < 0) {
            p += 4 * (b2 + px);
        } else {
            --y;
            py -= 2 * a2;
            p += 4 * (b2 + px - py);
        }
        out.Plot4(x, y);
    }
    // Region 2: one step in y each time, down to the horizontal axis.
    p = b2 * T(2 * x + 1) * T(2 * x + 1) + 4 * a2 * T(y - 1) * T(y - 1) - 4 * a2 * b2;
    while (y > 0) {
        --y;
        py -= 2 * a2;
        if (p > 0) {
            p += 4 * (a2 - py);
        } else {
            ++x;
            px += 2 * b2;
            p += 4 * (a2 - py + px);
        }
        out.Plot4(x, y);
    }
    // A very flat ellipse can reach the axis short of its end; finish the run so the
    // outline is closed and ends exactly at (±a, 0).
    while (x < a) out.Plot4(++x, 0);
}

} // namespace

void Circle(int x, int y, int radius) {
    RequireGraphics();
    ++version;
    if (radius < 0) return; // no outline for a negative radius
    uint16_t xasp, yasp;
    GetAspectRatio(xasp, yasp);
    const int64_t a = radius, b = a * xasp / yasp;
    const Plotter out{x + int64_t(viewPort.x1), y + int64_t(viewPort.y1), InkOf(colour)};
    if (a == 0 || b == 0) {
        // Degenerate: a point or a flat line through the centre.
        for (int64_t i = 0; i <= a; ++i) out.Plot4(i, 0);
        return;
    }
    if (a < (1 << 14))
        Ellipse<int64_t>(out, a, b);
    else
        Ellipse<__int128>(out, a, b);
}
