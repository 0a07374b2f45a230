/*
 * Checks how the emulated screen reaches the window, mostly by arithmetic and without opening one.
 * FourByThree places the picture and ScreenPixelAt maps a window pixel back to the screen.
 * MakeTaps gives, for each output column or row, the input pixels it draws from and their blend;
 * ScaleRegion applies one such list across and one down, while OutputSpan finds which outputs a
 * changed input touches. The last test draws on a headless screen and reads the colours
 * ConvertScreen makes of it.
 */
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "platform/video.h"
#include "platform/window/window_scaler.h"

#include <gtest/gtest.h>

#include <vector>

using platform::video::Box;
using platform::video::FourByThree;
using platform::video::MakeTaps;
using platform::video::OutputSpan;
using platform::video::ScaleRegion;
using platform::video::Tap;

// The tighter side sets the size and the rest is split evenly: at 1920x1080 the height allows 1080
// * 4 / 3 = 1440 columns, leaving 240 on each side. At 101x100 the height of 75.75 rounds to 76. A
// single spare column, as at 641, goes to the right, and an empty window gives an empty box.
TEST(WindowScaler, ThePictureIsTheLargest4By3BoxInTheMiddleOfTheWindow) {
    const struct {
        int w, h;
        Box box;
    } cases[] = {
        {1280, 960, {0, 0, 1280, 960}},  {1920, 1080, {240, 0, 1440, 1080}},
        {800, 1000, {0, 200, 800, 600}}, {1366, 768, {171, 0, 1024, 768}},
        {641, 480, {0, 0, 640, 480}},    {0, 0, {0, 0, 0, 0}},
        {101, 100, {0, 12, 101, 76}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Box b = FourByThree(c.w, c.h);
        EXPECT_EQ(b.x, c.box.x);
        EXPECT_EQ(b.y, c.box.y);
        EXPECT_EQ(b.w, c.box.w);
        EXPECT_EQ(b.h, c.box.h);
    }
}

// The pointer on the window: the screen pixel under it, and beyond the picture where it would
// lie (a drag may end outside it).
TEST(WindowScaler, AWindowPixelIsTheScreenPixelUnderItOnTheSameScaleBeyondThePicture) {
    // Outside the picture the result must round down, not towards zero: window column 239 is -1 *
    // 640 / 1440 = -0.44, which has to be -1, since 0 would be the picture's first column.
    const Box wide = FourByThree(1920, 1080); // 1440x1080 at 240: EGA's 640x350 under it
    const struct {
        int wx, wy, sx, sy;
        bool on;
    } cases[] = {
        {240, 0, 0, 0, true},       {241, 4, 0, 1, true},         {1679, 1079, 639, 349, true},
        {960, 540, 320, 175, true}, {1680, 540, 640, 175, false}, {239, 540, -1, 175, false},
        {0, 0, -107, 0, false},     {240, -1, 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wx) + "," + std::to_string(c.wy));
        // No case expects 99, so a coordinate left unwritten fails the test, also where the pixel
        // is off the picture.
        int sx = 99, sy = 99;
        EXPECT_EQ(platform::video::ScreenPixelAt(wide, 640, 350, c.wx, c.wy, sx, sy), c.on);
        EXPECT_EQ(sx, c.sx);
        EXPECT_EQ(sy, c.sy);
    }
}

TEST(WindowScaler, AWholeMultipleIsPureNearestNeighbour) {
    for (const int k : {1, 2, 3}) {
        const std::vector<Tap> taps = MakeTaps(640, 640 * k);
        for (int o = 0; o < 640 * k; ++o) {
            ASSERT_EQ(taps[o].weight, 0) << k << " " << o;
            // Each input pixel fills k outputs in a row: with k = 3, output 7 shows input 2.
            ASSERT_EQ(taps[o].first, o / k) << k << " " << o;
        }
    }
}

// Every screen pixel keeps output pixels of its own colour alone, however the remainder up to
// 4:3 is stretched: the mode sizes on the window sizes they start at, and some in between.
TEST(WindowScaler, EachScreenPixelShowsUnblendedWhereverTheWholeMultipleIsAtLeastTwo) {
    // The scales run from exactly 2, for 720 on 1440, to about 3.1, for 348 on 1080.
    const struct {
        int in, out;
    } axes[] = {{350, 960}, {348, 1080}, {720, 1440}, {480, 1000}, {350, 1000}, {640, 1600}};
    for (const auto& a : axes) {
        SCOPED_TRACE(std::to_string(a.in) + " on " + std::to_string(a.out));
        const std::vector<Tap> taps = MakeTaps(a.in, a.out);
        std::vector<int> alone(a.in, 0);
        // Weight 0 means the output shows its first pixel alone, so it counts for that pixel.
        for (const Tap& t : taps)
            if (t.weight == 0) ++alone[t.first];
        for (int i = 0; i < a.in; ++i) ASSERT_GE(alone[i], 1) << "screen pixel " << i;
        // Blends only ever mix neighbours, in order.
        for (size_t o = 1; o < taps.size(); ++o) ASSERT_GE(taps[o].first, taps[o - 1].first);
        for (const Tap& t : taps) ASSERT_LE(t.second - t.first, 1);
    }
}

TEST(WindowScaler, TheRemainderIsFilteredAndAChangedPixelRedrawsOnlyItsNeighbourhood) {
    // Two pixels, black and white, on three output pixels: the middle one is grey.
    const uint32_t src[2] = {0xFF000000u, 0xFFFFFFFFu};
    const std::vector<Tap> columns = MakeTaps(2, 3), rows = MakeTaps(1, 1);
    uint32_t out[3] = {};
    // The column and row ranges include both ends, and the pitch is in bytes, here 12. The middle
    // output lies halfway between black and white, and 127.5 rounds up to 0x80 while alpha stays
    // full.
    ScaleRegion(src, 2, columns, rows, 0, 2, 0, 0, reinterpret_cast<uint8_t*>(out), sizeof out);
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[1], 0xFF808080u);
    EXPECT_EQ(out[2], 0xFFFFFFFFu);

    int from = 0, to = 0;
    // The white pixel shows in the grey output 1 as well as in output 2, so both must be redrawn;
    // output 0 does not depend on it.
    EXPECT_TRUE(OutputSpan(columns, 1, 1, from, to));
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 2);
    const std::vector<Tap> doubled = MakeTaps(4, 8);
    EXPECT_TRUE(OutputSpan(doubled, 2, 2, from, to));
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 5);
    // The screen has only pixels 0 to 3, so a change at 5 to 9 touches no output.
    EXPECT_FALSE(OutputSpan(doubled, 5, 9, from, to));
}

TEST(WindowScaler, ARegionLandsAtItsPlaceInTheWindowRows) {
    // A 2x2 screen doubled; only output columns 2..3, rows 1..2 are drawn, into a pitch of 5.
    const uint32_t src[4] = {1, 2, 3, 4};
    const std::vector<Tap> taps = MakeTaps(2, 4);
    uint32_t window[4][5] = {};
    // The destination points at the region's own first pixel, so output column 2, row 1 lands in
    // window[0][0]. Output row 1 still shows screen row 0, hence 2, and output row 2 shows screen
    // row 1, hence 4.
    ScaleRegion(src, 2, taps, taps, 2, 3, 1, 2, reinterpret_cast<uint8_t*>(&window[0][0]),
                5 * sizeof(uint32_t));
    EXPECT_EQ(window[0][0], 2u);
    EXPECT_EQ(window[0][1], 2u);
    EXPECT_EQ(window[1][0], 4u);
    EXPECT_EQ(window[1][1], 4u);
    // Just right of the region and just below it, nothing may be written.
    EXPECT_EQ(window[0][2], 0u);
    EXPECT_EQ(window[2][0], 0u);
}

namespace {

void EnterHeadless(int16_t driver, int16_t mode, platform::Phosphor phosphor) {
    platform::Settings s;
    s.video = platform::Video::Headless;
    s.phosphor = phosphor;
    platform::Initialise(s);
    InitGraph(driver, mode, "");
}

} // namespace

// The phosphor matters only on the Hercules: its colours 14, 3 and 15 all light up in the
// phosphor's shade, while VGA and EGA keep their own colours under amber and green.
TEST(ConvertScreen, ColoursAreThoseOfTheMonitorAndMonochromeTakesItsPhosphor) {
    using platform::Phosphor;
    const struct {
        int16_t driver, mode;
        Phosphor phosphor;
        int colour;
        uint32_t lit;
    } cases[] = {
        {VGA, VGAHi, Phosphor::Amber, 14, 0xFFFFFF55u},
        {EGA, EGAHi, Phosphor::Green, 1, 0xFF0000AAu},
        {HercMono, HercMonoHi, Phosphor::Amber, 14, 0xFFFFB000u},
        {HercMono, HercMonoHi, Phosphor::Green, 3, 0xFF33FF33u},
        {HercMono, HercMonoHi, Phosphor::White, 15, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver * 100 + c.colour);
        EnterHeadless(c.driver, c.mode, c.phosphor);
        SetColor(c.colour);
        Line(5, 1, 5, 1);
        // Sized after the mode is entered, as each driver has its own screen size.
        std::vector<uint32_t> out(size_t(platform::ScreenWidth()) * platform::ScreenHeight());
        platform::video::ConvertScreen(out.data());
        const int w = platform::ScreenWidth();
        // The line is a single pixel at column 5 of row 1; its left neighbour and the last pixel
        // must stay opaque black.
        EXPECT_EQ(out[w + 5], c.lit);
        EXPECT_EQ(out[w + 4], 0xFF000000u);
        EXPECT_EQ(out.back(), 0xFF000000u);
        CloseGraph();
    }
}
