// The console's text screen: what was written on it, cell by cell, and its picture.
#include "platform/console/text_screen.h"

#include "platform/screen/font8x16.h"

#include <cstring>

namespace platform::console {

namespace {

uint8_t cells[Rows][Columns];
int column = 0, row = 0;
uint64_t version = 0;
bool cleared = false; // cells hold spaces (set at the first use)

void Blank() {
    std::memset(cells, ' ', sizeof cells);
    cleared = true;
}

// The cursor to the next line; at the bottom every row moves up one.
void NewLine() {
    column = 0;
    if (row + 1 < Rows) {
        ++row;
        return;
    }
    std::memmove(cells[0], cells[1], sizeof cells - sizeof cells[0]);
    std::memset(cells[Rows - 1], ' ', sizeof cells[0]);
}

} // namespace

void KeepText(const char* text, unsigned long length) {
    if (!cleared) Blank();
    ++version;
    for (unsigned long i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            NewLine();
            continue;
        }
        // A full line goes on at the start of the next, as on a PC.
        if (column == Columns) NewLine();
        cells[row][column++] = uint8_t(text[i]);
    }
}

void KeepLineEnd() {
    if (!cleared) Blank();
    ++version;
    NewLine();
}

void ClearKept() {
    Blank();
    column = row = 0;
    ++version;
}

uint64_t TextVersion() {
    return version;
}

uint8_t CellAt(int c, int r) {
    if (!cleared || c < 0 || r < 0 || c >= Columns || r >= Rows) return ' ';
    return cells[r][c];
}

void DrawTextScreen(uint32_t* out, uint32_t lit, uint32_t dark) {
    for (int r = 0; r < Rows; ++r) {
        for (int y = 0; y < CellHeight; ++y) {
            uint32_t* line = out + size_t(r * CellHeight + y) * PixelWidth;
            for (int c = 0; c < Columns; ++c) {
                const unsigned bits = Font8x16[CellAt(c, r)][y];
                for (int x = 0; x < CellWidth; ++x)
                    line[c * CellWidth + x] = bits & (0x80u >> x) ? lit : dark;
            }
        }
    }
}

} // namespace platform::console
