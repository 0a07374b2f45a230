#pragma once
// Inside the platform only: the two back ends the screen is shown on (a window, or none at
// all) behind one set of routines, chosen once at start.

#include <cstdint>
#include <string>

namespace platform::video {

struct Rgb {
    uint8_t r, g, b;
};

// The 16 standard EGA/VGA colours, and the monochrome mode's dark and lit.
inline constexpr Rgb EgaVgaColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
inline constexpr Rgb MonochromeColours[2] = {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}};

struct Backend {
    void (*opened)();           // graphics mode entered, first time or again
    void (*closing)();          // graphics mode about to end
    void (*poll)();             // every keyboard poll; must stay cheap
    void (*pause)(unsigned ms); // waits, keeping the display alive
};

extern const Backend Headless;
extern const Backend Window;

// Starts the window system once; false, with a one-line reason, when there is no display.
bool StartWindowSystem(std::string& error);

} // namespace platform::video
