#pragma once
// Inside the platform only: the in-memory screen and the drawing state the graphics
// operations share. One byte per pixel, row by row, in a buffer big enough for every mode.

#include <cstdint>

namespace platform::screen {

constexpr int MaxWidth = 720;
constexpr int MaxHeight = 480;

// A rectangle in absolute screen coordinates, both corners included.
struct Rect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

extern uint8_t pixels[MaxWidth * MaxHeight];
extern bool active;
extern bool monochrome;
extern int width, height;
extern Rect viewPort; // origin of relative coordinates
extern Rect clipRect; // what drawing may touch: the viewport or the whole screen
extern int colour;    // as set; drawn as InkOf(colour)
extern bool xorMode;
extern uint16_t linePattern; // bit 15 is the first pixel of a line
extern int currentX, currentY;
extern uint64_t version;

// Ends the program when no graphics mode has been entered.
void RequireGraphics();

// The pixel value a colour number draws with in the current mode.
inline uint8_t InkOf(int c) {
    return monochrome ? uint8_t(c != 0) : uint8_t(c & 15);
}

// Address of an absolute pixel; checked builds stop at any write outside the screen.
uint8_t* PixelAddress(int64_t x, int64_t y);

// Checked builds stop at a write through a pointer that has left the screen.
#if VANTOREL_CHECKED
void CheckPixel(const uint8_t* p);
#else
inline void CheckPixel(const uint8_t*) {}
#endif

} // namespace platform::screen
