#pragma once
// Inside the platform only: how the screen is laid on the window. Each axis is enlarged
// nearest-neighbour to the largest whole multiple that fits, and only what is left up to the
// 4:3 picture is stretched with linear filtering, so pixels stay crisp at any window size.

#include <cstdint>
#include <vector>

namespace platform::video {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 box in the middle of a w x h window.
Box FourByThree(int w, int h);

// The screen pixel (of a w x h screen laid on `picture`) under window pixel (wx, wy), beyond
// the picture where it would lie on the same scale; whether it is on the picture.
bool ScreenPixelAt(const Box& picture, int w, int h, int wx, int wy, int& sx, int& sy);

// For one output pixel along an axis: the two screen pixels it blends and the second one's
// weight out of 256 (0: the first alone).
struct Tap {
    uint16_t first, second;
    uint16_t weight;
};

// The taps of every output pixel along an axis of `out` pixels showing `in` screen pixels.
std::vector<Tap> MakeTaps(int in, int out);

// The first and last output pixels whose taps touch screen pixels first..last; false when none.
bool OutputSpan(const std::vector<Tap>& taps, int first, int last, int& from, int& to);

// Draws output columns x0..x1 and rows y0..y1 (relative to the picture) of the ARGB screen
// `src` (srcWidth pixels a row) into `dst`, whose row pitch is in bytes; dst points at output
// pixel (x0, y0).
void ScaleRegion(const uint32_t* src, int srcWidth, const std::vector<Tap>& columns,
                 const std::vector<Tap>& rows, int x0, int x1, int y0, int y1, uint8_t* dst,
                 int dstPitch);

} // namespace platform::video
