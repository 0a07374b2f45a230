// Text in the built-in 8x8 font: only the glyphs' pixels are set, in the current colour,
// whatever the write mode; clipped per pixel.
#include "platform/font8x8.h"
#include "platform/graphics.h"
#include "platform/screen_state.h"

#include <cstdint>

using namespace platform::screen;

void OutTextXY(int x, int y, std::string_view text) {
    RequireGraphics();
    ++version;
    const uint8_t ink = InkOf(colour);
    const int64_t left = x + int64_t(viewPort.x1), top = y + int64_t(viewPort.y1);
    for (int row = 0; row < 8; ++row) {
        const int64_t py = top + row;
        if (py < clipRect.y1 || py > clipRect.y2) continue;
        for (size_t i = 0; i < text.size(); ++i) {
            const int64_t gx = left + 8 * int64_t(i);
            if (gx + 7 < clipRect.x1) continue;
            // Glyphs advance to the right, so the first one past the right edge ends this row. One
            // left of the clip rectangle is only skipped, since a later one may reach into it.
            if (gx > clipRect.x2) break;
            // char may be signed; the cast keeps codes 128 to 255 from becoming negative indexes.
            unsigned bits = platform::Font8x8[uint8_t(text[i])][row];
            // Each shift drops the pixel just tested, so the loop stops after the last set one:
            // 0xC0 takes two turns, a blank row none.
            for (int col = 0; bits != 0; ++col, bits = (bits << 1) & 0xFF) {
                const int64_t px = gx + col;
                if ((bits & 0x80) && px >= clipRect.x1 && px <= clipRect.x2)
                    *PixelAddress(px, py) = ink;
            }
        }
    }
}

int TextWidth(std::string_view text) {
    RequireGraphics();
    return 8 * int(text.size());
}

int TextHeight(std::string_view) {
    RequireGraphics();
    return 8;
}
