// The in-memory screen and the console's text screen turned into the colours a monitor shows,
// for the window.
#include "platform/backend.h"
#include "platform/console/text_screen.h"
#include "platform/screen/graphics.h"
#include "platform/video.h"

namespace platform::video {

namespace {

uint32_t Argb(Rgb c) {
    return 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

} // namespace

void ConvertScreen(uint32_t* out) {
    if (!GraphicsActive()) return;
    // One lookup per pixel; colour numbers never exceed 15.
    uint32_t table[16];
    if (ScreenIsMonochrome()) {
        const Rgb lit = PhosphorColours[int(detail::CurrentSettings().phosphor)];
        for (int i = 0; i < 16; ++i) table[i] = Argb(i ? lit : MonochromeColours[0]);
    } else {
        for (int i = 0; i < 16; ++i) table[i] = Argb(EgaVgaColours[i]);
    }
    const uint8_t* src = ScreenPixels();
    const int count = ScreenWidth() * ScreenHeight();
    for (int i = 0; i < count; ++i) out[i] = table[src[i] & 15];
}

void ConvertTextScreen(uint32_t* out, bool monochrome) {
    const Rgb lit =
        monochrome ? PhosphorColours[int(detail::CurrentSettings().phosphor)] : EgaVgaColours[7];
    console::DrawTextScreen(out, Argb(lit), Argb(EgaVgaColours[0]));
}

} // namespace platform::video
