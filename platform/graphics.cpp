/*
 * Answers the graphics calls without drawing: the drawing routines do nothing, and the size
 * queries describe a fixed 640 by 480 screen. The platform queries, by contrast, report graphics
 * as inactive with a size of zero.
 */
#include "platform/graphics.h"

// Placeholder: the screen is built in the next step.
int RegisterBGIdriver(BgiResource) {
    return 0;
}
int RegisterBGIfont(BgiResource) {
    return 0;
}
void DetectGraph(int16_t& d, int16_t& m) {
    d = VGA, m = VGAHi;
}
void InitGraph(int16_t&, int16_t&, std::string_view) {}
void SetGraphMode(int16_t) {}
void CloseGraph() {}
int GetMaxX() {
    return 639;
}
int GetMaxY() {
    return 479;
}
// Equal values make the aspect ratio 1, so pixels count as square.
void GetAspectRatio(uint16_t& x, uint16_t& y) {
    x = y = 10000;
}
void SetViewPort(int, int, int, int, bool) {}
void ClearViewPort() {}
void SetColor(int) {}
int GetColor() {
    return 15;
}
void SetWriteMode(int) {}
void SetLineStyle(int, unsigned, int) {}
void MoveTo(int, int) {}
void LineTo(int, int) {}
void Line(int, int, int, int) {}
void Circle(int, int, int) {}
void OutTextXY(int, int, std::string_view) {}
// Eight pixels a byte: "NAV" is 24 wide.
int TextWidth(std::string_view t) {
    return 8 * int(t.size());
}
int TextHeight(std::string_view) {
    return 8;
}
namespace platform {
bool GraphicsActive() {
    return false;
}
int ScreenWidth() {
    return 0;
}
int ScreenHeight() {
    return 0;
}
bool ScreenIsMonochrome() {
    return false;
}
// Null goes with the zero width and height: there is no pixel to read.
const uint8_t* ScreenPixels() {
    return nullptr;
}
uint8_t PixelAt(int, int) {
    return 0;
}
uint64_t ScreenVersion() {
    return 0;
}
} // namespace platform
