#pragma once
// The graphics operations of a PC graphics library, on an in-memory screen of one byte per
// pixel holding colour numbers. Names follow that library's documented API. Coordinates are
// relative to the current viewport; drawing is clipped to it when clipping is on.

#include <cstdint>
#include <string_view>

// Driver numbers as detection reports them.
enum GraphDriver : int16_t {
    NoGraphicsAdapter = -2,
    Detect = 0,
    CGA = 1,
    MCGA = 2,
    EGA = 3,
    EGA64 = 4,
    EGAMono = 5,
    IBM8514 = 6,
    HercMono = 7,
    ATT400 = 8,
    VGA = 9,
    PC3270 = 10,
};

// Modes used with the three supported drivers.
enum GraphModeNumber : int16_t { HercMonoHi = 0, EGAHi = 1, VGAHi = 2 };

// What the program registers so that it needs no driver or font files.
enum BgiResource { EgaVgaDriver, HercDriver, SmallFont };

enum WriteMode { CopyPut = 0, XorPut = 1 };
enum LineStyle { SolidLn = 0, CenterLn = 2 };
enum LineThickness { NormWidth = 1 };

int RegisterBGIdriver(BgiResource driver); // negative on failure
int RegisterBGIfont(BgiResource font);     // negative on failure
void DetectGraph(int16_t& graphDriver, int16_t& graphMode);
void InitGraph(int16_t& graphDriver, int16_t& graphMode, std::string_view driverPath);
void SetGraphMode(int16_t mode);
void CloseGraph();

int GetMaxX();
int GetMaxY();
void GetAspectRatio(uint16_t& xasp, uint16_t& yasp);

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();
void SetColor(int colour);
int GetColor();
void SetWriteMode(int mode);
void SetLineStyle(int style, unsigned pattern, int thickness);

void MoveTo(int x, int y);
void LineTo(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

namespace platform {

// Read access to the screen for screenshots, the window and tests. Pixel values are colour
// numbers: 0 to 15, or on the monochrome mode 0 (dark) and 1 (lit).
bool GraphicsActive();
int ScreenWidth();
int ScreenHeight();
bool ScreenIsMonochrome();
const uint8_t* ScreenPixels(); // ScreenWidth() * ScreenHeight() bytes, row by row
uint8_t PixelAt(int x, int y); // absolute screen coordinates; 0 outside the screen
uint64_t ScreenVersion();      // changes whenever a pixel may have changed

} // namespace platform
