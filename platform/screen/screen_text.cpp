// Text in the built-in 8x8 font: only the glyphs' pixels are set, in the current colour,
// whatever the write mode. A glyph wholly inside the clip rectangle is set a row of eight
// pixels at a time; one that reaches out of it is clipped per pixel.
#include "platform/screen/font8x8.h"
#include "platform/screen/graphics.h"
#include "platform/screen/screen_state.h"

#include <array>
#include <cstdint>
#include <cstring>

using namespace platform::screen;

namespace {

// For each glyph row byte, 0xFF in each of the eight pixel bytes it sets (bit 7 is the
// leftmost pixel, the lowest address).
constexpr std::array<uint64_t, 256> RowMasks = [] {
    std::array<uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (int col = 0; col < 8; ++col)
            if (bits & (0x80u >> col)) masks[bits] |= uint64_t(0xFF) << (8 * col);
    return masks;
}();

void SetGlyphRows(const uint8_t (&glyph)[8], uint8_t* p, uint8_t ink) {
    const uint64_t inks = uint64_t(ink) * 0x0101010101010101u;
    for (int row = 0; row < 8; ++row, p += width) {
        const uint64_t mask = RowMasks[glyph[row]];
        if (mask == 0) continue;
        CheckPixel(p);
        CheckPixel(p + 7);
        uint64_t v;
        std::memcpy(&v, p, 8);
        v = (v & ~mask) | (inks & mask);
        std::memcpy(p, &v, 8);
    }
}

void SetGlyphClipped(const uint8_t (&glyph)[8], int64_t gx, int64_t top, uint8_t ink) {
    for (int row = 0; row < 8; ++row) {
        const int64_t py = top + row;
        if (py < clipRect.y1 || py > clipRect.y2) continue;
        unsigned bits = glyph[row];
        for (int col = 0; bits != 0; ++col, bits = (bits << 1) & 0xFF) {
            const int64_t px = gx + col;
            if ((bits & 0x80) && px >= clipRect.x1 && px <= clipRect.x2)
                *PixelAddress(px, py) = ink;
        }
    }
}

} // namespace

void OutTextXY(int x, int y, std::string_view text) {
    if (!active) [[unlikely]]
        RequireGraphics();
    ++version;
    const uint8_t ink = InkOf(colour);
    const int64_t left = x + int64_t(viewPort.x1), top = y + int64_t(viewPort.y1);
    if (top + 7 < clipRect.y1 || top > clipRect.y2) return;
    const bool rowsInside = top >= clipRect.y1 && top + 7 <= clipRect.y2;
    for (size_t i = 0; i < text.size(); ++i) {
        const int64_t gx = left + 8 * int64_t(i);
        if (gx + 7 < clipRect.x1) continue;
        if (gx > clipRect.x2) break;
        const uint8_t(&glyph)[8] = platform::Font8x8[uint8_t(text[i])];
        if (rowsInside && gx >= clipRect.x1 && gx + 7 <= clipRect.x2)
            SetGlyphRows(glyph, pixels + top * width + gx, ink);
        else
            SetGlyphClipped(glyph, gx, top, ink);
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
