// The picture in the window, with SDL's windowless driver: letterboxed at 4:3 after a resize,
// and a later change drawn where it belongs.
#include "platform/screen/graphics.h"
#include "platform/system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

uint32_t WindowPixel(SDL_Window* w, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(w);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
    uint8_t r, g, b;
    SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], s->format, &r, &g, &b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

} // namespace

TEST(WindowPicture, AResizedWindowShowsThePictureAt4By3BetweenBlackBarsAndFollowsChanges) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::Settings s;
    s.video = platform::Video::Window;
    platform::Initialise(s);
    int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);

    // 1500x960: a 1280x960 picture from x = 110; EGA rows are doubled, then filtered to 960.
    SDL_SetWindowSize(window, 1500, 960);
    SetColor(15);
    Line(0, 0, 639, 0);   // top row, white
    Line(0, 349, 0, 349); // bottom-left pixel
    Delay(40);
    EXPECT_EQ(WindowPixel(window, 109, 0), 0x000000u); // the bar
    EXPECT_EQ(WindowPixel(window, 110, 0), 0xFFFFFFu);
    EXPECT_EQ(WindowPixel(window, 1389, 0), 0xFFFFFFu);
    EXPECT_EQ(WindowPixel(window, 1390, 0), 0x000000u);
    EXPECT_EQ(WindowPixel(window, 111, 959), 0xFFFFFFu); // doubled across, crisp
    EXPECT_EQ(WindowPixel(window, 112, 959), 0x000000u);
    EXPECT_EQ(WindowPixel(window, 750, 480), 0x000000u);

    // Only a small part changes; it lands at its place, the rest stays.
    SetColor(14);
    Line(320, 175, 320, 175);
    Delay(40);
    EXPECT_EQ(WindowPixel(window, 110 + 641, 481), 0xFFFF55u);
    EXPECT_EQ(WindowPixel(window, 110, 0), 0xFFFFFFu);
    CloseGraph();
}
