// The graphics modes, viewport and drawing state of the in-memory screen, and the read
// access the window, screenshots and tests use. Lines, circles and text are drawn in the
// screen_*.cpp files.
#include "platform/screen/graphics.h"

#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/screen/screen_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::screen {

uint8_t pixels[MaxWidth * MaxHeight];
bool active = false;
bool monochrome = false;
int width = 0, height = 0;
Rect viewPort, clipRect;
int colour = 15;
bool xorMode = false;
uint16_t linePattern = 0xFFFF;
int currentX = 0, currentY = 0;
uint64_t version = 0;

namespace {

int16_t driver = 0;
uint16_t xAspect = 10000, yAspect = 10000;

struct ModeInfo {
    int16_t driver, mode;
    int width, height;
    bool monochrome;
    uint16_t xAspect;
};

constexpr ModeInfo Modes[] = {
    {VGA, VGAHi, 640, 480, false, 10000},
    {EGA, EGAHi, 640, 350, false, 7750},
    {HercMono, HercMonoHi, 720, 348, true, 7500},
};

const ModeInfo* FindMode(int16_t d, int16_t m) {
    for (const ModeInfo& info : Modes)
        if (info.driver == d && info.mode == m) return &info;
    return nullptr;
}

// Enters a mode (first time or again) with everything at its start value.
void EnterMode(const ModeInfo& info) {
    driver = info.driver;
    width = info.width;
    height = info.height;
    monochrome = info.monochrome;
    xAspect = info.xAspect;
    yAspect = 10000;
    active = true;
    std::memset(pixels, 0, sizeof pixels);
    viewPort = clipRect = Rect{0, 0, width - 1, height - 1};
    colour = monochrome ? 1 : 15;
    xorMode = false;
    linePattern = 0xFFFF;
    currentX = currentY = 0;
    ++version;
    platform::detail::GraphicsOpened();
}

} // namespace

void RequireGraphics() {
    if (active) return;
    std::fflush(stdout);
    ConsoleWriteLn("BGI Error: Graphics not initialized (use InitGraph)");
    std::fflush(stdout);
    std::exit(1);
}

uint8_t* PixelAddress(int64_t x, int64_t y) {
#if VANTOREL_CHECKED
    if (x < 0 || y < 0 || x >= width || y >= height) {
        std::fprintf(stderr, "drawing outside the screen at (%lld, %lld)\n", (long long)x,
                     (long long)y);
        std::abort();
    }
#endif
    return pixels + y * width + x;
}

#if VANTOREL_CHECKED
void CheckPixel(const uint8_t* p) {
    if (p < pixels || p >= pixels + width * height) {
        std::fprintf(stderr, "drawing outside the screen at offset %td\n", p - pixels);
        std::abort();
    }
}
#endif

} // namespace platform::screen

using namespace platform::screen;

int RegisterBGIdriver(BgiResource) {
    return 0; // the drivers are part of the program
}

int RegisterBGIfont(BgiResource) {
    return 0; // every text is drawn in the built-in 8x8 font
}

void DetectGraph(int16_t& graphDriver, int16_t& graphMode) {
    graphDriver = platform::detail::DetectedDriver();
    switch (graphDriver) {
    case VGA: graphMode = VGAHi; break;
    case EGA: graphMode = EGAHi; break;
    case HercMono: graphMode = HercMonoHi; break;
    default: graphMode = 0; break;
    }
}

void InitGraph(int16_t& graphDriver, int16_t& graphMode, std::string_view) {
    if (const ModeInfo* info = FindMode(graphDriver, graphMode)) EnterMode(*info);
}

void SetGraphMode(int16_t mode) {
    RequireGraphics();
    // Each driver has the one mode; any other number leaves the screen as it is.
    if (const ModeInfo* info = FindMode(driver, mode)) EnterMode(*info);
}

void CloseGraph() {
    if (!active) return;
    platform::detail::GraphicsClosing();
    active = false;
    width = height = 0;
    monochrome = false;
    ++version;
}

int GetMaxX() {
    RequireGraphics();
    return width - 1;
}

int GetMaxY() {
    RequireGraphics();
    return height - 1;
}

void GetAspectRatio(uint16_t& xasp, uint16_t& yasp) {
    RequireGraphics();
    xasp = xAspect;
    yasp = yAspect;
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    RequireGraphics();
    // A viewport that is empty or reaches off the screen is refused; the old one stays.
    if (x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 >= width || y2 >= height) return;
    viewPort = Rect{x1, y1, x2, y2};
    clipRect = clip ? viewPort : Rect{0, 0, width - 1, height - 1};
    currentX = currentY = 0;
}

void ClearViewPort() {
    RequireGraphics();
    const int rowBytes = viewPort.x2 - viewPort.x1 + 1;
    for (int y = viewPort.y1; y <= viewPort.y2; ++y)
        std::memset(PixelAddress(viewPort.x1, y), 0, rowBytes);
    currentX = currentY = 0;
    ++version;
}

void SetColor(int c) {
    RequireGraphics();
    colour = c;
}

int GetColor() {
    RequireGraphics();
    return colour;
}

void SetWriteMode(int mode) {
    RequireGraphics();
    if (mode == CopyPut || mode == XorPut) xorMode = mode == XorPut;
}

void SetLineStyle(int style, unsigned, int) {
    RequireGraphics();
    // Only the centre line has a pattern of its own; every other style draws solid, and
    // every line is one pixel wide.
    linePattern = style == CenterLn ? 0xFC78 : 0xFFFF;
}

namespace platform {

bool GraphicsActive() {
    return screen::active;
}

int ScreenWidth() {
    return screen::width;
}

int ScreenHeight() {
    return screen::height;
}

bool ScreenIsMonochrome() {
    return screen::active && screen::monochrome;
}

const uint8_t* ScreenPixels() {
    return screen::pixels;
}

uint8_t PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= screen::width || y >= screen::height) return 0;
    return screen::pixels[y * screen::width + x];
}

uint64_t ScreenVersion() {
    return screen::version;
}

} // namespace platform
