// One-pixel Bresenham lines, stepped from the first point. Clipping works out the range of
// steps that lands inside the clip rectangle and steps only through it, so a clipped line
// keeps exactly the pixels of the whole line that are visible, and far-away end points cost
// nothing. A line wholly inside the clip rectangle, the usual case, skips that arithmetic.
#include "platform/screen/graphics.h"
#include "platform/screen/screen_state.h"

#include <algorithm>
#include <cstdint>

using namespace platform::screen;

namespace {

using Wide = __int128; // products of two 33-bit spans

// Division rounding down / up, for a positive divisor.
Wide FloorDiv(Wide a, Wide b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
Wide CeilDiv(Wide a, Wide b) {
    return -FloorDiv(-a, b);
}

// Step k of a line with major span d and minor span e (0 <= e <= d, d > 0) has minor offset
// m(k) = floor((2ke + d) / 2d): the nearest whole offset, halves away from the first point.
// Narrows [k0, k1] to the steps whose minor offset lies in [lo, hi].
void ClipMinor(int64_t d, int64_t e, int64_t lo, int64_t hi, int64_t& k0, int64_t& k1) {
    if (e == 0) {
        if (lo > 0 || hi < 0) k1 = k0 - 1;
        return;
    }
    // m(k) >= lo  <=>  k >= ceil((2lo - 1) d / 2e);  m(k) <= hi  <=>  k < (2hi + 1) d / 2e.
    const Wide first = CeilDiv(Wide(2 * lo - 1) * d, Wide(2) * e);
    const Wide last = CeilDiv(Wide(2 * hi + 1) * d, Wide(2) * e) - 1;
    k0 = int64_t(std::max<Wide>(k0, first));
    k1 = int64_t(std::min<Wide>(k1, last));
}

// Range of steps along one axis from `start` in direction `dir` that stays in [lo, hi].
void ClipMajor(int64_t start, int dir, int64_t lo, int64_t hi, int64_t& k0, int64_t& k1) {
    const int64_t a = dir > 0 ? lo - start : start - hi;
    const int64_t b = dir > 0 ? hi - start : start - lo;
    k0 = std::max(k0, a);
    k1 = std::min(k1, b);
}

// Steps through pixels first..last of a line; r is the remainder at the first one. Solid
// lines, by far the most, take a loop without the pattern test.
template <bool Xor, bool Solid>
void Step(uint8_t* p, int64_t first, int64_t last, int64_t majorStep, int64_t minorStep, int64_t r,
          int64_t twoD, int64_t twoE, uint8_t ink, uint16_t pattern) {
    unsigned bit = 15 - unsigned(first & 15);
    for (int64_t k = first;; ++k) {
        if (Solid || ((pattern >> bit) & 1)) {
            CheckPixel(p);
            if (Xor)
                *p ^= ink;
            else
                *p = ink;
        }
        if (k == last) break;
        bit = (bit - 1) & 15;
        p += majorStep;
        r += twoE;
        if (r >= twoD) {
            r -= twoD;
            p += minorStep;
        }
    }
}

void DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    ++version;
    const Rect& c = clipRect;
    const int64_t dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int64_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;

    // Major axis: x when the line is at least as wide as it is high.
    const bool xMajor = dx >= dy;
    const int64_t d = xMajor ? dx : dy, e = xMajor ? dy : dx;

    int64_t k0 = 0, k1 = d;
    // Minor offset and remainder at the first visible step.
    int64_t m = 0, r = d;
    const bool inside = x1 >= c.x1 && x1 <= c.x2 && x2 >= c.x1 && x2 <= c.x2 && y1 >= c.y1 &&
                        y1 <= c.y2 && y2 >= c.y1 && y2 <= c.y2;
    if (!inside) {
        const int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
        const int majorDir = xMajor ? sx : sy, minorDir = xMajor ? sy : sx;
        const int64_t majorLo = xMajor ? c.x1 : c.y1, majorHi = xMajor ? c.x2 : c.y2;
        const int64_t minorLo = xMajor ? c.y1 : c.x1, minorHi = xMajor ? c.y2 : c.x2;
        ClipMajor(majorStart, majorDir, majorLo, majorHi, k0, k1);
        if (k0 > k1) return;
        int64_t lo = minorDir > 0 ? minorLo - minorStart : minorStart - minorHi;
        int64_t hi = minorDir > 0 ? minorHi - minorStart : minorStart - minorLo;
        if (d == 0) {
            if (lo > 0 || hi < 0) return;
        } else {
            ClipMinor(d, e, lo, hi, k0, k1);
        }
        if (k0 > k1) return;
        if (d > 0) {
            const Wide num = Wide(2) * k0 * e + d;
            m = int64_t(num / (Wide(2) * d));
            r = int64_t(num % (Wide(2) * d));
        }
    }
    // A line wholly inside starts at its first point: step 0, offset 0, remainder d.

    const int64_t twoD = 2 * d, twoE = 2 * e;
    const int64_t majorStep = xMajor ? sx : int64_t(sy) * width;
    const int64_t minorStep = xMajor ? int64_t(sy) * width : sx;
    const int64_t px = xMajor ? x1 + sx * k0 : x1 + sx * m;
    const int64_t py = xMajor ? y1 + sy * m : y1 + sy * k0;
    uint8_t* const p = inside ? pixels + py * width + px : PixelAddress(px, py);

    const uint8_t ink = InkOf(colour);
    const uint16_t pattern = linePattern;
    if (pattern == 0xFFFF) {
        if (xorMode)
            Step<true, true>(p, k0, k1, majorStep, minorStep, r, twoD, twoE, ink, pattern);
        else
            Step<false, true>(p, k0, k1, majorStep, minorStep, r, twoD, twoE, ink, pattern);
    } else {
        if (xorMode)
            Step<true, false>(p, k0, k1, majorStep, minorStep, r, twoD, twoE, ink, pattern);
        else
            Step<false, false>(p, k0, k1, majorStep, minorStep, r, twoD, twoE, ink, pattern);
    }
}

} // namespace

void MoveTo(int x, int y) {
    RequireGraphics();
    currentX = x;
    currentY = y;
}

void LineTo(int x, int y) {
    RequireGraphics();
    Line(currentX, currentY, x, y);
    currentX = x;
    currentY = y;
}

void Line(int x1, int y1, int x2, int y2) {
    if (!active) [[unlikely]]
        RequireGraphics();
    const int64_t ox = viewPort.x1, oy = viewPort.y1;
    DrawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}
