#pragma once
// Inside the platform only: the text screen the console writes on, kept as a PC's text mode
// keeps it (80 columns, 25 rows, one code page 437 character a cell, scrolled up at the
// bottom), so that a window can show it once graphics mode has ended. A line longer than a row
// goes on in the next row at a word's start: a word that does not fit moves down whole.

#include <cstdint>

namespace platform::console {

constexpr int Columns = 80, Rows = 25;
constexpr int CellWidth = 8, CellHeight = 16;
// The text screen as pixels, the PC's 8x16 characters on 80 x 25 cells.
constexpr int PixelWidth = Columns * CellWidth, PixelHeight = Rows * CellHeight;

// Every console write and clear, as the screen shows it.
void KeepText(const char* text, unsigned long length);
void KeepLineEnd();
void ClearKept();

// Changes whenever the text screen may have changed.
uint64_t TextVersion();

// The character in a cell; a space where nothing was written.
uint8_t CellAt(int column, int row);

// The text screen as PixelWidth x PixelHeight pixels, row by row: `lit` where a character
// sets its pixels, `dark` elsewhere.
void DrawTextScreen(uint32_t* out, uint32_t lit, uint32_t dark);

} // namespace platform::console
