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
bool broken = false;  // the row goes on with a line that did not fit the one above

void Blank() {
    std::memset(cells, ' ', sizeof cells);
    cleared = true;
}

// The cursor to the next line; at the bottom every row moves up one.
void NewLine() {
    column = 0;
    broken = false;
    if (row + 1 < Rows) {
        ++row;
        return;
    }
    std::memmove(cells[0], cells[1], sizeof cells - sizeof cells[0]);
    std::memset(cells[Rows - 1], ' ', sizeof cells[0]);
}

// A full row, before `next` is written: the line goes on in the next row from its last word
// that does not fit, moved down whole, unless the row holds that word alone (then it is cut).
void BreakRow(uint8_t next) {
    int keep = Columns;
    if (next != ' ') {
        int start = Columns;
        while (start > 0 && cells[row][start - 1] != ' ') --start;
        int before = start;
        while (before > 0 && cells[row][before - 1] == ' ') --before;
        if (before > 0) keep = start;
    }
    uint8_t word[Columns];
    const int moved = Columns - keep;
    std::memcpy(word, cells[row] + keep, size_t(moved));
    std::memset(cells[row] + keep, ' ', size_t(moved));
    NewLine();
    std::memcpy(cells[row], word, size_t(moved));
    column = moved;
    broken = true;
}

} // namespace

void KeepText(const char* text, unsigned long length) {
    if (!cleared) Blank();
    ++version;
    for (unsigned long i = 0; i < length; ++i) {
        const uint8_t c = uint8_t(text[i]);
        if (c == '\n') {
            NewLine();
            continue;
        }
        if (column == Columns) BreakRow(c);
        // The spaces where a line was broken end the row above, not begin this one.
        if (broken && column == 0 && c == ' ') continue;
        cells[row][column++] = c;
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
    broken = false;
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
