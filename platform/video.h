#pragma once
// Inside the platform only: the two back ends the screen is shown on (a window, or none at
// all) behind one set of routines, chosen once at start.

#include "platform/system.h"

#include <chrono>
#include <cstdint>
#include <string>

struct SDL_Window;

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

// What the monochrome mode's lit pixels look like on a monitor of each phosphor (amber P3,
// green P39, white P4); dark stays black.
inline constexpr Rgb PhosphorColours[3] = {
    {0xFF, 0xB0, 0x00}, // Phosphor::Amber
    {0x33, 0xFF, 0x33}, // Phosphor::Green
    {0xFF, 0xFF, 0xFF}, // Phosphor::White
};

// The screen as the monitor shows it: ScreenWidth() * ScreenHeight() pixels, row by row, in
// ARGB8888, the monochrome mode in the phosphor of the current settings.
void ConvertScreen(uint32_t* out);
// The console's text screen as the monitor shows it after graphics mode (console::PixelWidth x
// console::PixelHeight): light grey on black, or on a monochrome monitor in its phosphor.
void ConvertTextScreen(uint32_t* out, bool monochrome);

struct Backend {
    void (*opened)();           // graphics mode entered, first time or again
    void (*closing)();          // graphics mode about to end
    void (*poll)();             // every keyboard poll; must stay cheap
    void (*pause)(unsigned ms); // waits, keeping the display alive
    // Waits until the next pass is due, keeping the display alive.
    void (*waitUntil)(std::chrono::steady_clock::time_point deadline);
    void (*retitled)();      // the window title changed (WindowTitle); may be null
    void (*statusChanged)(); // the status changed (StatusLines); may be null
    bool (*watched)();       // whether someone sees the screen now; may be null: nobody
};

extern const Backend Headless;
extern const Backend Window; // an SDL window (video_window.cpp), or a web page (video_page.cpp)

#ifdef __EMSCRIPTEN__
// The web page's waits, as in Window (BackendPoll and the others call them directly).
void PagePoll();
void PagePause(unsigned ms);
void PageWaitUntil(std::chrono::steady_clock::time_point deadline);
#endif

// Watches the window's display from now on: when it goes away, the loss is said in one line
// and remembered (DisplayLost), and the run is asked to close.
void WatchDisplay(SDL_Window* window);
// Whether the display went away; the window must then be left alone.
bool DisplayGone();

// From now on SleepUntilInput watches this window's connection to its display (null: none).
void WatchInput(SDL_Window* window);
// Sleeps until the deadline, or less when the display has sent something to read first (a key,
// the pointer, a change of the window): the window's events are then to be looked at.
void SleepUntilInput(std::chrono::steady_clock::time_point deadline);

// The size the window has on the display, whatever SDL takes it to be.
void RealWindowSize(SDL_Window* window, int& w, int& h);

// Starts the window system once; false, with a one-line reason, when there is no display.
bool StartWindowSystem(std::string& error);

} // namespace platform::video
