#pragma once
// Inside the platform only: the status in the window's margin. When the window is wider than
// the 4:3 picture, the bar left of it holds the window's title and the status lines (the
// pilot sees them in fullscreen too, where no title bar is), wrapped to its width, in the
// PC's 8x16 text characters at a whole scale no larger than the picture's own.

#include "platform/window/window_scaler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::video {

// The fewest columns a margin must hold to be used; a narrower one leaves the status to the
// window's title.
constexpr int MarginMinColumns = 18;

struct MarginRow {
    std::string text; // code page 437
    bool heading;     // from the title
};

struct MarginText {
    Box bar;          // the margin, in window pixels
    int scale = 0;    // of the 8x16 characters; 0: the margin has no room
    int x = 0, y = 0; // the first row's top-left, in window pixels
    std::vector<MarginRow> rows;
};

// The margin left of `picture` in a window `height` pixels high, with the title and the
// status lines laid out in it; scale 0 when it is too narrow. The rows that fit are kept.
MarginText LayOutMargin(int height, const Box& picture, const std::string& title,
                        const std::vector<std::string>& lines);

// Draws the margin (black, its rows in their colours) into ARGB pixels that hold the bar,
// `stride` pixels a row.
void DrawMargin(const MarginText& text, uint32_t* bar, int stride);

} // namespace platform::video
