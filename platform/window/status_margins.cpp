// The title and the status lines, wrapped into the margin beside the picture.
#include "platform/window/status_margins.h"

#include "platform/console/cp437.h"
#include "platform/console/text_screen.h"
#include "platform/screen/font8x16.h"

#include <algorithm>

namespace platform::video {

namespace {

constexpr uint32_t Black = 0xFF000000u, Heading = 0xFFFFFFFFu, Line = 0xFFAAAAAAu;

// One paragraph broken at spaces into rows of at most `columns`; a longer word is cut.
void Wrap(const std::string& text, int columns, bool heading, std::vector<MarginRow>& rows) {
    std::string row;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        while (int(word.size()) > columns) {
            if (!row.empty()) rows.push_back({row, heading}), row.clear();
            rows.push_back({word.substr(0, size_t(columns)), heading});
            word.erase(0, size_t(columns));
        }
        if (word.empty()) continue;
        if (!row.empty() && int(row.size() + 1 + word.size()) > columns)
            rows.push_back({row, heading}), row.clear();
        row += (row.empty() ? "" : " ") + word;
    }
    if (!row.empty()) rows.push_back({row, heading});
}

} // namespace

MarginText LayOutMargin(int h, const Box& picture, const std::string& title,
                        const std::vector<std::string>& lines) {
    MarginText m;
    m.bar = {0, 0, std::max(0, picture.x), std::max(0, h)};
    // Characters no larger than the picture's pixels when it shows the text screen.
    const int largest = std::max(1, picture.h / console::PixelHeight);
    // A character's width of space either side.
    const auto columns = [&](int scale) { return m.bar.w / (console::CellWidth * scale) - 2; };
    for (int s = largest; s >= 1 && m.scale == 0; --s)
        if (columns(s) >= MarginMinColumns) m.scale = s;
    if (m.scale == 0) return m;
    const int cols = columns(m.scale), rowHeight = console::CellHeight * m.scale;
    m.x = console::CellWidth * m.scale;
    m.y = std::max(0, picture.y) + rowHeight / 2;
    // The title and the lines are UTF-8; the font has the PC's characters.
    Wrap(Cp437FromUtf8(title), cols, true, m.rows);
    m.rows.push_back({"", false});
    for (const std::string& line : lines) Wrap(Cp437FromUtf8(line), cols, false, m.rows);
    const int fit = std::max(0, (m.bar.h - m.y) / rowHeight);
    if (int(m.rows.size()) > fit) m.rows.resize(size_t(fit));
    return m;
}

void DrawMargin(const MarginText& m, uint32_t* bar, int stride) {
    for (int y = 0; y < m.bar.h; ++y) std::fill_n(bar + size_t(y) * stride, m.bar.w, Black);
    const int s = m.scale;
    for (size_t r = 0; r < m.rows.size(); ++r) {
        const MarginRow& row = m.rows[r];
        const uint32_t ink = row.heading ? Heading : Line;
        for (size_t c = 0; c < row.text.size(); ++c) {
            const uint8_t(&glyph)[16] = Font8x16[uint8_t(row.text[c])];
            const int left = m.x + int(c) * console::CellWidth * s;
            const int top = m.y + int(r) * console::CellHeight * s;
            for (int gy = 0; gy < console::CellHeight * s; ++gy) {
                if (top + gy >= m.bar.h) break;
                uint32_t* out = bar + size_t(top + gy) * stride + left;
                const unsigned bits = glyph[gy / s];
                for (int gx = 0; gx < console::CellWidth * s && left + gx < m.bar.w; ++gx)
                    if (bits & (0x80u >> (gx / s))) out[gx] = ink;
            }
        }
    }
}

} // namespace platform::video
