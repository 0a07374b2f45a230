// The screen enlarged to the window: whole multiples nearest-neighbour, the rest filtered.
#include "platform/window/window_scaler.h"

#include <algorithm>

namespace platform::video {

Box FourByThree(int w, int h) {
    Box b;
    // Cross-multiplying finds the side that limits the picture without fractions, in 64 bits so
    // the products cannot overflow. For 1920x1080, 5760 >= 4320, so h is 1080, w is 4321 / 3 =
    // 1440 and x becomes 240.
    if (int64_t(w) * 3 >= int64_t(h) * 4) {
        b.h = h;
        b.w = int((int64_t(h) * 4 + 1) / 3);
    } else {
        b.w = w;
        b.h = int((int64_t(w) * 3 + 2) / 4);
    }
    b.x = (w - b.w) / 2;
    b.y = (h - b.h) / 2;
    return b;
}

bool ScreenPixelAt(const Box& picture, int w, int h, int wx, int wy, int& sx, int& sy) {
    // An empty picture would divide by zero below; sx and sy are then left unset.
    if (picture.w <= 0 || picture.h <= 0) return false;
    const auto along = [](int at, int start, int shown, int pixels) {
        const int64_t scaled = (int64_t(at) - start) * pixels;
        // Rounds down below zero too, or a point just left of the picture would land on pixel 0.
        // With 320 pixels shown as 640, one step left gives -320, then -959 / 640 = -1.
        return int(scaled >= 0 ? scaled / shown : (scaled - shown + 1) / shown);
    };
    sx = along(wx, picture.x, picture.w, w);
    sy = along(wy, picture.y, picture.h, h);
    return sx >= 0 && sx < w && sy >= 0 && sy < h;
}

std::vector<Tap> MakeTaps(int in, int out) {
    std::vector<Tap> taps(std::max(out, 0));
    if (in <= 0 || out <= 0) return taps;
    // The screen enlarged k times is sampled at each output pixel's centre, in exact integer
    // arithmetic: u = ((2o + 1) * big - out) / (2 * out) enlarged pixels.
    const int64_t k = std::max(1, out / in), big = k * in;
    for (int o = 0; o < out; ++o) {
        // Negative only near the start, when out exceeds big. For 320 shown as 800, k is 2 and big
        // 640: output 2 gives 2400 / 1600, so u0 is 1, rest is 800, and screen pixels 0 and 1 mix
        // at weight 128.
        const int64_t num = std::max<int64_t>(0, (2 * int64_t(o) + 1) * big - out);
        const int64_t den = 2 * int64_t(out);
        const int64_t u0 = num / den, rest = num % den;
        // The last enlarged pixel has no neighbour after it; unclamped, second could index past
        // the screen.
        const int64_t u1 = std::min(u0 + 1, big - 1);
        Tap& t = taps[o];
        t.first = uint16_t(u0 / k);
        t.second = uint16_t(u1 / k);
        t.weight = uint16_t((rest * 256 + out) / den);
        // Rounding can reach 256, which means the second pixel alone.
        if (t.weight >= 256) {
            t.first = t.second;
            t.weight = 0;
        }
        if (t.first == t.second) t.weight = 0;
    }
    return taps;
}

bool OutputSpan(const std::vector<Tap>& taps, int first, int last, int& from, int& to) {
    from = -1;
    to = -1;
    for (int o = 0; o < int(taps.size()); ++o) {
        const Tap& t = taps[o];
        // When the picture is smaller than the screen, taps can skip screen pixels, so a change
        // there may touch no output.
        const bool touches = (t.first >= first && t.first <= last) ||
                             (t.weight && t.second >= first && t.second <= last);
        if (!touches) continue;
        if (from < 0) from = o;
        to = o;
    }
    return from >= 0;
}

namespace {

// a and b mixed, b weighing w out of 256, rounded; red and blue share one multiply.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    if (w == 0 || a == b) return a;
    const uint32_t v = 256 - w;
    // The weights sum to 256, so blue peaks at 0xFF80 with its rounding half and never carries
    // into red.
    const uint32_t rb = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t g = (((a & 0x00FF00) * v + (b & 0x00FF00) * w + 0x008000) >> 8) & 0x00FF00;
    return 0xFF000000u | rb | g;
}

} // namespace

void ScaleRegion(const uint32_t* src, int srcWidth, const std::vector<Tap>& columns,
                 const std::vector<Tap>& rows, int x0, int x1, int y0, int y1, uint8_t* dst,
                 int dstPitch) {
    for (int y = y0; y <= y1; ++y, dst += dstPitch) {
        const Tap& r = rows[y];
        const uint32_t* top = src + size_t(r.first) * srcWidth;
        const uint32_t* bottom = src + size_t(r.second) * srcWidth;
        auto* out = reinterpret_cast<uint32_t*>(dst);
        // An unblended row needs no second source row. Blended taps may read pixels just outside
        // the changed area, so src must hold the full screen.
        if (r.weight == 0) {
            for (int x = x0; x <= x1; ++x) {
                const Tap& c = columns[x];
                out[x - x0] = Mix(top[c.first], top[c.second], c.weight);
            }
        } else {
            for (int x = x0; x <= x1; ++x) {
                const Tap& c = columns[x];
                out[x - x0] = Mix(Mix(top[c.first], top[c.second], c.weight),
                                  Mix(bottom[c.first], bottom[c.second], c.weight), r.weight);
            }
        }
    }
}

} // namespace platform::video
