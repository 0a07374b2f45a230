/*
 * Checks the BGI-style drawing routines pixel by pixel on a headless screen. A test enters a mode,
 * draws, and compares a copy of the screen with a picture or a geometric rule worked out in the
 * test itself, so the routines are not checked against their own output alone. Mode, viewport,
 * colour, write mode, line style and current point are global and carry over from call to call,
 * which is why the order of the set-up calls matters and why the fixture closes graphics after
 * each test. Calls that end the program when no mode is active run in a forked child.
 */
#include "platform/math/trig.h"
#include "platform/screen/font8x8.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// One supported mode and what the screen must report in it. The aspect value xasp is out of 10000
// and squeezes vertical radii: with EGA's 7750 a circle of radius 90 is 69 pixels high above its
// centre. With mono set, pixels read back as 0 or 1 instead of a colour number.
struct Mode {
    const char* name;
    int16_t driver, mode;
    int width, height;
    uint16_t xasp;
    bool mono;
};

const Mode Vga{"VGA", VGA, VGAHi, 640, 480, 10000, false};
const Mode Ega{"EGA", EGA, EGAHi, 640, 350, 7750, false};
const Mode Herc{"Hercules", HercMono, HercMonoHi, 720, 348, 7500, true};
const Mode AllModes[] = {Vga, Ega, Herc};

void Enter(const Mode& m) {
    platform::Settings s;
    s.video = platform::Video::Headless;
    platform::Initialise(s);
    // InitGraph takes variables, not constants, hence the copies of the constant mode's numbers.
    int16_t d = m.driver, mode = m.mode;
    InitGraph(d, mode, "");
    // A fatal assertion in a helper returns from the helper alone, so the calling test records the
    // failure but carries on.
    ASSERT_TRUE(platform::GraphicsActive()) << m.name;
}

using Screen = std::vector<uint8_t>;

Screen Snapshot() {
    // The pixels lie row by row, one byte each, so pixel (x, y) is at y * width + x. A copy is
    // returned so that later drawing cannot alter a picture kept for comparison.
    const uint8_t* p = platform::ScreenPixels();
    return Screen(p, p + platform::ScreenWidth() * platform::ScreenHeight());
}

int CountLit(const Screen& s) {
    int n = 0;
    for (uint8_t v : s) n += v != 0;
    return n;
}

// Fills the screen with a busy, many-coloured picture so that XOR and "untouched" checks
// have something to work against.
void Clutter(int seed) {
    // The fixed seed makes a failure repeatable. Coordinates run from -40 to past the right and
    // bottom edges, so some lines are cut off, and they are relative to the viewport in force. The
    // routine leaves copy mode and a random colour behind, so callers must set their own colour
    // and write mode after it, not before.
    std::mt19937 rng(seed);
    SetWriteMode(CopyPut);
    for (int i = 0; i < 300; ++i) {
        SetColor(int(rng() % 16));
        Line(int(rng() % 800) - 40, int(rng() % 560) - 40, int(rng() % 800) - 40,
             int(rng() % 560) - 40);
    }
}

class GraphicsTest : public ::testing::Test {
  protected:
    // Also runs when an assertion has cut a test short, so the next test starts with no mode
    // active.
    void TearDown() override { CloseGraph(); }
};

TEST_F(GraphicsTest, ModesHaveTheirSizeAspectAndStartColour) {
    for (const Mode& m : AllModes) {
        Enter(m);
        EXPECT_EQ(GetMaxX(), m.width - 1) << m.name;
        EXPECT_EQ(GetMaxY(), m.height - 1) << m.name;
        EXPECT_EQ(platform::ScreenWidth(), m.width) << m.name;
        EXPECT_EQ(platform::ScreenHeight(), m.height) << m.name;
        EXPECT_EQ(platform::ScreenIsMonochrome(), m.mono) << m.name;
        // Starting from 0, a value that GetAspectRatio failed to store would not match.
        uint16_t xasp = 0, yasp = 0;
        GetAspectRatio(xasp, yasp);
        EXPECT_EQ(xasp, m.xasp) << m.name;
        EXPECT_EQ(yasp, 10000) << m.name;
        EXPECT_EQ(GetColor(), m.mono ? 1 : 15) << m.name;
        EXPECT_EQ(CountLit(Snapshot()), 0) << m.name;
        CloseGraph();
        EXPECT_FALSE(platform::GraphicsActive());
        EXPECT_EQ(platform::ScreenWidth(), 0);
        EXPECT_EQ(platform::ScreenHeight(), 0);
    }
}

TEST_F(GraphicsTest, UnknownDriverOrModeEntersNothing) {
    // A known driver is not enough, since the mode has to fit as well: VGA is refused with modes 0
    // and 1, EGA with 2 and Hercules with 1. Detect is refused too, so a caller has to run
    // DetectGraph first and pass on what it gives.
    const int16_t pairs[][2] = {{CGA, 0},
                                {VGA, 1},
                                {VGA, 0},
                                {EGA, 2},
                                {HercMono, 1},
                                {Detect, 0},
                                {NoGraphicsAdapter, 0},
                                {IBM8514, 0}};
    for (const auto& p : pairs) {
        int16_t d = p[0], m = p[1];
        InitGraph(d, m, "");
        EXPECT_FALSE(platform::GraphicsActive()) << p[0] << "/" << p[1];
    }
}

TEST_F(GraphicsTest, RegistrationSucceedsAndWritesNothing) {
    testing::internal::CaptureStdout();
    EXPECT_GE(RegisterBGIdriver(EgaVgaDriver), 0);
    EXPECT_GE(RegisterBGIdriver(HercDriver), 0);
    EXPECT_GE(RegisterBGIfont(SmallFont), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(GraphicsTest, DetectGraphGivesTheHighestModeOfTheDetectedDriver) {
    const int16_t cases[][2] = {{VGA, VGAHi}, {EGA, EGAHi}, {HercMono, HercMonoHi}, {CGA, 0},
                                {EGA64, 0},   {PC3270, 0},  {NoGraphicsAdapter, 0}};
    for (const auto& c : cases) {
        platform::Settings s;
        s.video = platform::Video::Headless;
        s.adapter = c[0];
        platform::Initialise(s);
        // Both start at -1, which no case expects, so the check fails unless DetectGraph stores
        // both. The driver comes from the adapter setting, and asking for it must not enter a
        // mode.
        int16_t d = -1, m = -1;
        DetectGraph(d, m);
        EXPECT_EQ(d, c[0]);
        EXPECT_EQ(m, c[1]) << "driver " << c[0];
        EXPECT_FALSE(platform::GraphicsActive());
    }
}

TEST_F(GraphicsTest, SetGraphModeResetsEverything) {
    for (const Mode& m : AllModes) {
        Enter(m);
        Clutter(1);
        // Each setting is moved off its start value first, so that one surviving SetGraphMode
        // would show in the checks below.
        SetViewPort(100, 100, 200, 200, true);
        SetColor(3);
        SetWriteMode(XorPut);
        SetLineStyle(CenterLn, 2, 1);
        MoveTo(50, 50);
        const uint64_t before = platform::ScreenVersion();
        SetGraphMode(m.mode);
        EXPECT_NE(platform::ScreenVersion(), before);
        EXPECT_EQ(CountLit(Snapshot()), 0) << m.name;
        EXPECT_EQ(GetColor(), m.mono ? 1 : 15) << m.name;
        // From (0, 0), whole screen, no clipping to the old viewport, solid, copy: drawing
        // twice leaves the line lit.
        LineTo(m.width - 1, 0);
        // This call starts where the first one ended, so it redraws just the last pixel. If XOR
        // mode had survived, that pixel would go dark and the loop below would fail at its final
        // x.
        LineTo(m.width - 1, 0);
        for (int x = 0; x < m.width; ++x) ASSERT_EQ(platform::PixelAt(x, 0), m.mono ? 1 : 15);
    }
}

TEST_F(GraphicsTest, PixelAtIsZeroOutsideTheScreen) {
    Enter(Vga);
    Line(0, 0, 639, 479);
    EXPECT_EQ(platform::PixelAt(639, 479), 15);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}})
        EXPECT_EQ(platform::PixelAt(x, y), 0);
}

TEST_F(GraphicsTest, DrawingOperationsChangeTheVersion) {
    Enter(Vga);
    const std::vector<std::pair<const char*, std::function<void()>>> ops = {
        {"Line", [] { Line(1, 1, 5, 5); }},         {"LineTo", [] { LineTo(3, 9); }},
        {"Circle", [] { Circle(50, 50, 9); }},      {"OutTextXY", [] { OutTextXY(9, 9, "A"); }},
        {"ClearViewPort", [] { ClearViewPort(); }},
    };
    for (const auto& [name, op] : ops) {
        // The version is compared for change alone, not for a step of one, so an operation may
        // raise it by more.
        const uint64_t before = platform::ScreenVersion();
        op();
        EXPECT_NE(platform::ScreenVersion(), before) << name;
    }
}

// Lines in every direction and slope, and the degenerate ones.
const int LineCases[][4] = {
    {10, 10, 10, 10}, {10, 10, 60, 10}, {60, 10, 10, 10}, {10, 10, 10, 60}, {10, 60, 10, 10},
    {10, 10, 60, 60}, {60, 60, 10, 10}, {10, 60, 60, 10}, {10, 10, 63, 27}, {63, 27, 10, 10},
    {10, 10, 27, 63}, {27, 63, 10, 10}, {63, 10, 10, 27}, {10, 63, 27, 10}, {0, 0, 639, 1},
};

TEST_F(GraphicsTest, LinesDrawBothEndsAndOnePixelPerStep) {
    Enter(Vga);
    for (const auto& c : LineCases) {
        ClearViewPort();
        Line(c[0], c[1], c[2], c[3]);
        const std::string what = ::testing::PrintToString(std::vector<int>(c, c + 4));
        EXPECT_EQ(platform::PixelAt(c[0], c[1]), 15) << what;
        EXPECT_EQ(platform::PixelAt(c[2], c[3]), 15) << what;
        // A line has one pixel for each step along its longer axis plus the starting one: (10, 10)
        // to (63, 27) spans 53 by 17 and must light 54. Fewer would be a gap, more a doubled step.
        const int steps = std::max(std::abs(c[2] - c[0]), std::abs(c[3] - c[1]));
        EXPECT_EQ(CountLit(Snapshot()), steps + 1) << what;
        // Every pixel lies within half a pixel of the ideal line along its minor axis.
        const bool xMajor = std::abs(c[2] - c[0]) >= std::abs(c[3] - c[1]);
        // A hundred rows are enough because none of the cases reaches below row 63.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 640; ++x) {
                // A single-point line has no direction, and t below would divide zero by zero.
                if (!platform::PixelAt(x, y) || steps == 0) continue;
                // t is the fraction of the way along the longer axis. For (10, 10) to (63, 27) at
                // x = 36 it is 26 / 53, so the ideal row is 10 + 0.49 * 17 = 18.3 and only row 18
                // is within half a pixel.
                const double t = double(xMajor ? x - c[0] : y - c[1]) /
                                 double(xMajor ? c[2] - c[0] : c[3] - c[1]);
                const double ideal = xMajor ? c[1] + t * (c[3] - c[1]) : c[0] + t * (c[2] - c[0]);
                EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5)
                    << what << " at " << x << "," << y;
            }
    }
}

TEST_F(GraphicsTest, LineToDrawsFromTheCurrentPointAndMovesItLineDoesNot) {
    Enter(Vga);
    MoveTo(10, 10);
    LineTo(20, 10);
    LineTo(20, 20);
    Line(100, 100, 110, 100);
    LineTo(30, 20); // from (20, 20): Line left the current point alone
    // The expected picture is built by hand. Had Line moved the current point, the last LineTo
    // would start at (110, 100) and draw a slanted line instead of the short one on row 20.
    Screen expected(640 * 480, 0);
    for (int x = 10; x <= 20; ++x) expected[10 * 640 + x] = 15;
    for (int y = 10; y <= 20; ++y) expected[y * 640 + 20] = 15;
    for (int x = 100; x <= 110; ++x) expected[100 * 640 + x] = 15;
    for (int x = 20; x <= 30; ++x) expected[20 * 640 + x] = 15;
    EXPECT_EQ(Snapshot(), expected);
}

struct RandomLine {
    int x1, y1, x2, y2;
};

// Lines mostly on the screen, some reaching off it, some with far-away ends.
std::vector<RandomLine> RandomLines(int count, int seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> near(-200, 900), far(-2'000'000'000, 2'000'000'000);
    std::vector<RandomLine> lines;
    for (int i = 0; i < count; ++i) {
        // Half of the lines stay near the screen, a quarter have one far end and a quarter have
        // both. The far ends are up to 4,000,000,000 apart, more than a 32-bit int holds, so the
        // drawing code needs wider differences.
        const int kind = i % 4;
        RandomLine l{near(rng), near(rng), near(rng), near(rng)};
        if (kind == 2) l.x2 = far(rng), l.y2 = far(rng);
        if (kind == 3) l.x1 = far(rng), l.y1 = far(rng), l.x2 = far(rng), l.y2 = far(rng);
        lines.push_back(l);
    }
    // Far ends that are sure to cross the screen, and the extremes of the coordinate range.
    lines.push_back({-2'000'000'000, 100, 2'000'000'000, 300});
    lines.push_back({300, -2'000'000'000, 301, 2'000'000'000});
    lines.push_back({-2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000});
    // The widest spans there are: each axis differs by 4,294,967,295.
    lines.push_back({INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN});
    lines.push_back({INT32_MAX, 5, INT32_MIN, 5});
    return lines;
}

TEST_F(GraphicsTest, XorLineVisitsEachPixelOnceAndTwiceRestores) {
    for (const Mode& m : AllModes) {
        Enter(m);
        for (bool clip : {false, true}) {
            SetViewPort(0, 0, m.width - 1, m.height - 1, true);
            ClearViewPort();
            if (clip) SetViewPort(37, 41, 400, 300, true);
            int i = 0;
            for (const RandomLine& l : RandomLines(200, 7)) {
                ++i;
                // Runs through 1 to 15 and leaves out 0, because XOR with 0 changes nothing and
                // the checks would then pass without proving anything.
                SetColor(i % 15 + 1);
                // On a black screen one XOR draw lights exactly what copy mode lights.
                SetViewPort(0, 0, m.width - 1, m.height - 1, true);
                // The full viewport has to be set before clearing; with the clipping one still in
                // force, pixels outside it would survive.
                ClearViewPort();
                if (clip) SetViewPort(37, 41, 400, 300, true);
                SetWriteMode(CopyPut);
                Line(l.x1, l.y1, l.x2, l.y2);
                const Screen copied = Snapshot();
                SetWriteMode(XorPut);
                // XOR over the copied line must clear it completely. A pixel missed, or visited
                // twice, would stay lit and be counted.
                Line(l.x1, l.y1, l.x2, l.y2);
                ASSERT_EQ(CountLit(Snapshot()), 0) << m.name << " line " << i;
                Line(l.x1, l.y1, l.x2, l.y2);
                ASSERT_EQ(Snapshot(), copied) << m.name << " line " << i;
                // Over a busy picture, two XOR draws give the picture back.
                Clutter(i);
                // Needed again because Clutter changed both the colour and the write mode.
                SetColor(i % 15 + 1);
                SetWriteMode(XorPut);
                const Screen busy = Snapshot();
                MoveTo(l.x1, l.y1);
                // The pair is drawn once with LineTo and once with Line, so the picture comes back
                // only if both choose exactly the same pixels.
                LineTo(l.x2, l.y2);
                Line(l.x1, l.y1, l.x2, l.y2);
                ASSERT_EQ(Snapshot(), busy) << m.name << " line " << i;
            }
        }
    }
}

TEST_F(GraphicsTest, ClippedLineKeepsTheVisiblePixelsOfTheWholeLine) {
    Enter(Vga);
    const int vx1 = 150, vy1 = 120, vx2 = 420, vy2 = 333;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> x(0, 639), y(0, 479);
    // The dashed style is the harder case: its pattern must be counted from the line's real start.
    // If it were restarted at the viewport's edge, the visible dashes would shift against those of
    // the whole line.
    for (int style : {int(SolidLn), int(CenterLn)}) {
        for (int i = 0; i < 400; ++i) {
            const int x1 = x(rng), y1 = y(rng), x2 = x(rng), y2 = y(rng);
            SetViewPort(0, 0, 639, 479, true);
            ClearViewPort();
            // Set once for the three drawings of this line, so viewport changes and clearing must
            // keep the style.
            SetLineStyle(style, 2, 1);
            Line(x1, y1, x2, y2);
            const Screen whole = Snapshot();
            for (bool clip : {true, false}) {
                SetViewPort(0, 0, 639, 479, true);
                ClearViewPort();
                SetViewPort(vx1, vy1, vx2, vy2, clip);
                // Subtracting the viewport's corner puts the line at the same screen position as
                // before. What may differ is the clipping, and with clip off the entire line must
                // appear, since both its ends are on the screen.
                Line(x1 - vx1, y1 - vy1, x2 - vx1, y2 - vy1);
                Screen expected = whole;
                for (int py = 0; py < 480; ++py)
                    for (int px = 0; px < 640; ++px)
                        if (clip && (px < vx1 || px > vx2 || py < vy1 || py > vy2))
                            expected[py * 640 + px] = 0;
                ASSERT_EQ(Snapshot(), expected) << "style " << style << " clip " << clip << " line "
                                                << x1 << "," << y1 << " " << x2 << "," << y2;
            }
        }
    }
}

TEST_F(GraphicsTest, FarAwayLineShowsTheIdealLineAcrossTheScreen) {
    Enter(Vga);
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {-2'000'000'000, -1'000'000'000, 2'000'000'000, 1'000'000'200}, // shallow
        {-700'000'000, 2'000'000'000, 700'000'123, -2'000'000'000},     // steep
        {320, 240, 2'000'000'000, 1'999'999'999},                       // from the screen
        {2'000'000'000, 1'999'999'999, 320, 240},                       // to the screen
    };
    for (const Case& c : cases) {
        ClearViewPort();
        Line(c.x1, c.y1, c.x2, c.y2);
        // Worked out in double because the differences go past the range of int. In the first case
        // the slope is 0.50000005, so the ideal line enters at row 100 for x = 0 and has reached
        // row 260 at x = 320; an error in the slope's last digits would move it by many rows.
        const double dx = double(c.x2) - c.x1, dy = double(c.y2) - c.y1;
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        int lit = 0;
        for (int py = 0; py < 480; ++py)
            for (int px = 0; px < 640; ++px) {
                if (!platform::PixelAt(px, py)) continue;
                ++lit;
                const double ideal = xMajor ? c.y1 + (px - double(c.x1)) * dy / dx
                                            : c.x1 + (py - double(c.y1)) * dx / dy;
                EXPECT_LE(std::abs((xMajor ? py : px) - ideal), 0.5 + 1e-6);
            }
        // One pixel per column (or row) wherever the ideal line is on the screen.
        const int majorMax = xMajor ? 639 : 479, minorMax = xMajor ? 479 : 639;
        const double from = xMajor ? c.x1 : c.y1, to = xMajor ? c.x2 : c.y2;
        int expected = 0;
        // Counts the columns, or rows for a steep line, that lie between the line's ends and whose
        // ideal pixel, once rounded, is on the screen.
        for (int a = 0; a <= majorMax; ++a) {
            if (a < std::min(from, to) || a > std::max(from, to)) continue;
            const double b =
                xMajor ? c.y1 + (a - double(c.x1)) * dy / dx : c.x1 + (a - double(c.y1)) * dx / dy;
            expected += std::round(b) >= 0 && std::round(b) <= minorMax;
        }
        // One pixel of slack allows for the ideal line rounding the other way where it leaves the
        // screen. The next check makes sure the case does cross a good part of the screen.
        EXPECT_NEAR(lit, expected, 1);
        EXPECT_GT(expected, 100);
        // The two cases with an end on the screen must light that end exactly, whichever way the
        // line is drawn.
        if (c.x1 == 320 || c.x2 == 320) {
            EXPECT_EQ(platform::PixelAt(320, 240), 15);
        }
    }
}

TEST_F(GraphicsTest, CentreLineStyleRepeatsItsMaskFromTheFirstPixel) {
    Enter(Vga);
    // Read from the top bit down: six pixels on, three off, four on, three off, then over again.
    const uint16_t mask = 0b1111110001111000;
    struct Case {
        int x1, y1, x2, y2, dx, dy;
    };
    const Case cases[] = {{10, 5, 59, 5, 1, 0},
                          {59, 7, 10, 7, -1, 0},
                          {3, 10, 3, 60, 0, 1},
                          {100, 10, 150, 60, 1, 1}};
    for (const Case& c : cases) {
        ClearViewPort();
        SetLineStyle(CenterLn, 2, 1);
        Line(c.x1, c.y1, c.x2, c.y2);
        for (int k = 0; k < 50; ++k) {
            // Pixel k uses bit 15 - k % 16, so pixel 6 takes bit 9 and is dark, and pixel 16 takes
            // bit 15 again and is lit. Fifty pixels cover three whole repeats and the start of a
            // fourth. Because k counts from the first point given, the leftward case checks that
            // the pattern is not laid out from the left end.
            const bool on = (mask >> (15 - k % 16)) & 1;
            ASSERT_EQ(platform::PixelAt(c.x1 + k * c.dx, c.y1 + k * c.dy), on ? 15 : 0)
                << "pixel " << k << " of line from " << c.x1 << "," << c.y1;
        }
    }
    // Solid again, and styles without a pattern of their own draw solid.
    for (int style : {int(SolidLn), 1, 3, 4}) {
        ClearViewPort();
        SetLineStyle(style, 2, 1);
        Line(0, 0, 99, 0);
        EXPECT_EQ(CountLit(Snapshot()), 100) << "style " << style;
    }
}

TEST_F(GraphicsTest, ViewPortOffsetsAndClipsDrawing) {
    Enter(Vga);
    SetViewPort(100, 50, 199, 149, true);
    MoveTo(7, 7);
    SetViewPort(100, 50, 199, 149, true);
    LineTo(4, 0); // from the viewport's origin: SetViewPort reset the current point
    Line(-10, 10, 300, 10);
    Line(50, -100, 50, 1000);
    // The last two lines reach far beyond the viewport on both sides and must be cut to its 100
    // columns and 100 rows, both edges included.
    Screen expected(640 * 480, 0);
    for (int x = 100; x <= 104; ++x) expected[50 * 640 + x] = 15;
    for (int x = 100; x <= 199; ++x) expected[60 * 640 + x] = 15;
    for (int y = 50; y <= 149; ++y) expected[y * 640 + 150] = 15;
    EXPECT_EQ(Snapshot(), expected);

    // Without clipping only the screen edge stops the drawing.
    ClearViewPort();
    SetViewPort(0, 0, 639, 479, true);
    ClearViewPort();
    SetViewPort(100, 50, 199, 149, false);
    // Starts at screen column 100 - 10 = 90, left of the viewport, and runs off the right edge,
    // which leaves 640 - 90 = 550 pixels.
    Line(-10, 10, 1000, 10);
    EXPECT_EQ(platform::PixelAt(90, 60), 15);
    EXPECT_EQ(platform::PixelAt(639, 60), 15);
    EXPECT_EQ(CountLit(Snapshot()), 640 - 90);
}

TEST_F(GraphicsTest, ClearViewPortTouchesOnlyItsViewPort) {
    for (const Mode& m : AllModes) {
        Enter(m);
        Clutter(5);
        const Screen before = Snapshot();
        SetViewPort(33, 44, 222, 111, true);
        MoveTo(9, 9);
        ClearViewPort();
        SetColor(5);
        // Lights the single pixel (33, 44). Had the point set by MoveTo survived, a diagonal from
        // (42, 53) would appear in the cleared area.
        LineTo(0, 0); // the current point is back at the viewport's origin
        const Screen after = Snapshot();
        const uint8_t ink = m.mono ? 1 : 5;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                const size_t i = size_t(y) * m.width + x;
                const bool inside = x >= 33 && x <= 222 && y >= 44 && y <= 111;
                const uint8_t want = !inside ? before[i] : (x == 33 && y == 44) ? ink : 0;
                ASSERT_EQ(after[i], want) << m.name << " at " << x << "," << y;
            }
    }
}

TEST_F(GraphicsTest, BadViewPortIsRefused) {
    Enter(Vga);
    SetViewPort(10, 10, 20, 20, true);
    // In turn: left of the screen, one past the right edge, one past the bottom edge, and the
    // corners swapped in x and then in y.
    for (auto [x1, y1, x2, y2] : {std::tuple{-1, 0, 10, 10},
                                  {0, 0, 640, 10},
                                  {0, 0, 10, 480},
                                  {20, 0, 10, 10},
                                  {0, 20, 10, 10}})
        SetViewPort(x1, y1, x2, y2, true);
    Line(0, 0, 100, 0);
    // The first viewport must still be in force, so the line is cut to screen columns 10 to 20,
    // which is 11 pixels.
    EXPECT_EQ(CountLit(Snapshot()), 11);
    EXPECT_EQ(platform::PixelAt(10, 10), 15);
}

// The drawn outline's extent along each axis through the centre.
struct Extent {
    int left, right, up, down;
};

Extent OutlineExtent(int cx, int cy) {
    Extent e{0, 0, 0, 0};
    // Goes outwards and keeps the last distance found lit, so it measures the outermost pixel and
    // needs a screen with nothing else on these axes. Running past the edge does no harm, as
    // PixelAt gives 0 there.
    for (int d = 0; d < 300; ++d) {
        if (platform::PixelAt(cx - d, cy)) e.left = d;
        if (platform::PixelAt(cx + d, cy)) e.right = d;
        if (platform::PixelAt(cx, cy - d)) e.up = d;
        if (platform::PixelAt(cx, cy + d)) e.down = d;
    }
    return e;
}

TEST_F(GraphicsTest, CircleHasTheModesVerticalRadius) {
    struct Case {
        const Mode& mode;
        int r, ry;
    };
    // The vertical radius is r * xasp / 10000 rounded down: EGA 90 gives 69.75 and so 69, Hercules
    // 2 gives 1.5 and so 1. EGA 1 gives 0, a circle flattened to a horizontal stroke.
    const Case cases[] = {{Vga, 96, 96}, {Ega, 90, 69}, {Herc, 93, 69}, {Ega, 1, 0},
                          {Herc, 2, 1},  {Vga, 1, 1},   {Ega, 200, 155}};
    for (const Case& c : cases) {
        Enter(c.mode);
        Circle(300, 170, c.r);
        const Extent e = OutlineExtent(300, 170);
        EXPECT_EQ(e.left, c.r) << c.mode.name << " r " << c.r;
        EXPECT_EQ(e.right, c.r) << c.mode.name << " r " << c.r;
        EXPECT_EQ(e.up, c.ry) << c.mode.name << " r " << c.r;
        EXPECT_EQ(e.down, c.ry) << c.mode.name << " r " << c.r;
    }
}

TEST_F(GraphicsTest, CircleOutlineIsClosedSymmetricAndOnTheEllipse) {
    for (const Mode& m : AllModes) {
        Enter(m);
        for (int r = 0; r <= 160; ++r) {
            // The centre leaves room for the largest radius, 160, in all three modes.
            const int cx = 320, cy = 172, ry = int(int64_t(r) * m.xasp / 10000);
            ClearViewPort();
            Circle(cx, cy, r);
            const std::string what = std::string(m.name) + " r " + std::to_string(r);
            ASSERT_EQ(platform::PixelAt(cx + r, cy), m.mono ? 1 : 15) << what;
            ASSERT_EQ(platform::PixelAt(cx, cy + ry), m.mono ? 1 : 15) << what;
            int lit = 0;
            // The search goes one pixel beyond the expected box on each side, so that an outline
            // one pixel too large is caught by the bounds check below.
            for (int y = cy - ry - 1; y <= cy + ry + 1; ++y)
                for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
                    if (!platform::PixelAt(x, y)) continue;
                    ++lit;
                    const int dx = x - cx, dy = y - cy;
                    ASSERT_TRUE(std::abs(dx) <= r && std::abs(dy) <= ry) << what;
                    // Mirroring left to right and top to bottom is checked for each lit pixel,
                    // which together also covers the opposite quarter.
                    ASSERT_TRUE(platform::PixelAt(cx - dx, cy + dy) &&
                                platform::PixelAt(cx + dx, cy - dy))
                        << what << " not symmetric at " << dx << "," << dy;
                    // Closed: every outline pixel touches two others; a flat outline's ends
                    // touch one.
                    int neighbours = 0;
                    // Counts lit pixels among the eight around this one; the test on nx and ny
                    // leaves out the pixel itself.
                    for (int ny = -1; ny <= 1; ++ny)
                        for (int nx = -1; nx <= 1; ++nx)
                            neighbours += (nx || ny) && platform::PixelAt(x + nx, y + ny);
                    if (r > 0) {
                        ASSERT_GE(neighbours, ry > 0 ? 2 : 1) << what << " at " << dx << "," << dy;
                    }
                    // Within a pixel of the ideal ellipse.
                    if (ry > 0) {
                        const double ex = dx / double(r), ey = dy / double(ry);
                        const double len = std::sqrt(ex * ex + ey * ey);
                        if (len > 0) {
                            // Scaling by 1 / len moves the pixel along its ray from the centre
                            // onto the ideal ellipse. A pixel at (10, 0) on a circle of radius 10
                            // has len 1 and stays where it is.
                            const double ix = ex / len * r, iy = ey / len * ry;
                            ASSERT_LT(platform::math::Hypot(dx - ix, dy - iy), 1.0) << what;
                        }
                    }
                }
            // Nothing is drawn inside the outline: at most the thin outline's pixels.
            ASSERT_LE(lit, 4 * (r + ry) + 4) << what;
            if (r == 0) {
                ASSERT_EQ(lit, 1);
            }
        }
    }
}

TEST_F(GraphicsTest, CircleIgnoresXorAndIsClippedLikeLines) {
    Enter(Vga);
    SetWriteMode(XorPut);
    Circle(100, 100, 30);
    // Under XOR this second circle would erase the first, and the lit pixel checked below would be
    // dark.
    Circle(100, 100, 30);
    const Screen whole = Snapshot();
    EXPECT_EQ(platform::PixelAt(130, 100), 15);
    ClearViewPort();
    SetViewPort(90, 60, 200, 110, true);
    Circle(10, 40, 30); // the same centre, relative to the viewport
    // Clipping may remove pixels outside the viewport but must not change the shape inside it, so
    // the expected picture is the whole circle with everything outside blanked.
    Screen expected = whole;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (x < 90 || x > 200 || y < 60 || y > 110) expected[y * 640 + x] = 0;
    EXPECT_EQ(Snapshot(), expected);
    // A circle far off the screen draws nothing and does not fail.
    SetViewPort(0, 0, 639, 479, false);
    ClearViewPort();
    Circle(-2'000'000'000, 2'000'000'000, 50);
    // A negative radius must draw nothing as well.
    Circle(100, 100, -5);
    EXPECT_EQ(CountLit(Snapshot()), 0);
}

// Where the glyph of character `code` sets pixels, relative to its top-left corner.
bool GlyphPixel(uint8_t code, int col, int row) {
    // The top bit of a row is its leftmost pixel, so column 0 needs a shift of 7.
    return (platform::Font8x8[code][row] >> (7 - col)) & 1;
}

TEST_F(GraphicsTest, TextSetsOnlyGlyphPixelsInTheCurrentColour) {
    const std::string text = "A7\xdb\xb3g"; // codes above 127 index the font unsigned
    for (const Mode& m : AllModes) {
        Enter(m);
        // Over a busy picture it shows that the dark pixels of a glyph leave the background alone;
        // a routine that painted the whole 8 by 8 cell would fail.
        Clutter(9);
        const Screen before = Snapshot();
        SetColor(m.mono ? 9 : 12);
        SetWriteMode(XorPut); // text ignores it
        OutTextXY(101, 33, text);
        // Drawn twice so that XOR, if it were applied, would bring the old picture back and fail
        // the check.
        OutTextXY(101, 33, text);
        const uint8_t ink = m.mono ? 1 : 12;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                const int col = x - 101, row = y - 33;
                // The range tests have to come before GlyphPixel, since they stop the evaluation
                // before text is indexed with a column outside it.
                const bool glyph = col >= 0 && col < 8 * int(text.size()) && row >= 0 && row < 8 &&
                                   GlyphPixel(uint8_t(text[col / 8]), col % 8, row);
                ASSERT_EQ(platform::PixelAt(x, y), glyph ? ink : before[y * m.width + x])
                    << m.name << " at " << x << "," << y;
            }
    }
}

TEST_F(GraphicsTest, TextInColourZeroErasesText) {
    for (const Mode& m : AllModes) {
        Enter(m);
        OutTextXY(40, 40, "NAV 123");
        EXPECT_GT(CountLit(Snapshot()), 0);
        // Colour 0 clears just the pixels the glyphs set, so erasing works when the same text is
        // written at the same position.
        SetColor(0);
        OutTextXY(40, 40, "NAV 123");
        EXPECT_EQ(CountLit(Snapshot()), 0) << m.name;
    }
}

TEST_F(GraphicsTest, TextIsRelativeToTheViewPortAndClipped) {
    Enter(Vga);
    // The text covers columns 197 to 228 and rows 98 to 105, so the viewport below cuts it on all
    // four sides: three columns on the left, eight on the right, two rows at the top and one at
    // the bottom.
    OutTextXY(200 - 3, 100 - 2, "WXYZ");
    const Screen whole = Snapshot();
    ClearViewPort();
    SetViewPort(200, 100, 220, 104, true);
    OutTextXY(-3, -2, "WXYZ");
    OutTextXY(-2'000'000'000, 0, "far");
    OutTextXY(0, 2'000'000'000, "far");
    Screen expected = whole;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (x < 200 || x > 220 || y < 100 || y > 104) expected[y * 640 + x] = 0;
    EXPECT_EQ(Snapshot(), expected);
    // Guards against a comparison of two empty screens.
    EXPECT_GT(CountLit(expected), 0);
}

TEST_F(GraphicsTest, TextMetrics) {
    Enter(Vga);
    EXPECT_EQ(TextWidth(""), 0);
    // The width is eight pixels a character.
    EXPECT_EQ(TextWidth("DME"), 24);
    EXPECT_EQ(TextHeight("DME"), 8);
}

TEST_F(GraphicsTest, HerculesPixelsAreLitOrDark) {
    Enter(Herc);
    SetColor(7);
    Line(0, 0, 9, 0);
    EXPECT_EQ(platform::PixelAt(5, 0), 1);
    SetColor(0);
    // Darkens pixels 0 to 4 and leaves 5 to 9 lit, so the XOR line below meets both kinds: it must
    // light the first five and darken the others.
    Line(0, 0, 4, 0);
    EXPECT_EQ(platform::PixelAt(3, 0), 0);
    EXPECT_EQ(platform::PixelAt(5, 0), 1);
    // XOR toggles with any lit colour and leaves the screen alone with colour 0.
    SetWriteMode(XorPut);
    SetColor(14);
    Line(0, 0, 9, 0);
    for (int x = 0; x <= 9; ++x) EXPECT_EQ(platform::PixelAt(x, 0), x <= 4 ? 1 : 0) << x;
    SetColor(0);
    Line(0, 0, 9, 0);
    for (int x = 0; x <= 9; ++x) EXPECT_EQ(platform::PixelAt(x, 0), x <= 4 ? 1 : 0) << x;
    Circle(50, 50, 10); // copy mode whatever the write mode: colour 0 stays dark
    SetColor(2);
    Circle(50, 50, 10);
    Circle(50, 50, 10);
    EXPECT_EQ(platform::PixelAt(60, 50), 1);
}

TEST_F(GraphicsTest, SixteenColourXorCombinesColourNumbers) {
    Enter(Ega);
    SetColor(12);
    Line(0, 0, 9, 0);
    SetWriteMode(XorPut);
    SetColor(6);
    Line(5, 0, 14, 0);
    EXPECT_EQ(platform::PixelAt(2, 0), 12);
    // 12 ^ 6 is 10: the colour numbers are combined bit by bit. Pixel 2 has the first line alone
    // and pixel 12 the second over black.
    EXPECT_EQ(platform::PixelAt(7, 0), 12 ^ 6);
    EXPECT_EQ(platform::PixelAt(12, 0), 6);
}

// Runs `op` in a child process with graphics closed; its exit code and standard output.
std::pair<int, std::string> RunClosed(const std::function<void()>& op) {
    // Output still buffered at the fork would be in the child's buffer as well and could end up in
    // the captured text.
    std::fflush(stdout);
    char path[] = "/tmp/vantorel-gfx-XXXXXX";
    const int fd = mkstemp(path);
    const pid_t pid = fork();
    if (pid == 0) {
        std::fflush(stdout);
        dup2(fd, 1);
        op();
        std::fflush(stdout);
        // Reached when the operation returns instead of ending the program, and 99 tells that
        // apart from the error exit's 1. _exit skips the exit handlers the child inherited from
        // the test program.
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::string out;
    char buf[256];
    // Parent and child share one file position, which the child's writing has moved to the end.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fd);
    unlink(path);
    // A child killed by a signal has no exit code and gives -1, which matches none of the codes
    // the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST_F(GraphicsTest, DrawingWithoutAModeEndsTheProgram) {
    const std::string message = "BGI Error: Graphics not initialized (use InitGraph)\n";
    const std::vector<std::pair<const char*, std::function<void()>>> ops = {
        {"SetColor", [] { SetColor(3); }},
        {"GetMaxX", [] { GetMaxX(); }},
        {"Line", [] { Line(0, 0, 5, 5); }},
        {"OutTextXY", [] { OutTextXY(0, 0, "x"); }},
        {"TextWidth", [] { TextWidth("x"); }},
        {"SetGraphMode", [] { SetGraphMode(VGAHi); }},
        {"Circle", [] { Circle(5, 5, 5); }},
        {"ClearViewPort", [] { ClearViewPort(); }},
        {"after CloseGraph",
         [] {
             // Runs in the child, so the mode entered and closed here does not reach the parent or
             // the next case.
             Enter(Vga);
             CloseGraph();
             SetWriteMode(XorPut);
         }},
        {"after a refused InitGraph",
         [] {
             int16_t d = CGA, m = 0;
             // A refused InitGraph must leave things as if it had not been called, so the MoveTo
             // that follows still ends the program.
             InitGraph(d, m, "");
             MoveTo(1, 1);
         }},
    };
    for (const auto& [name, op] : ops) {
        const auto [code, out] = RunClosed(op);
        EXPECT_EQ(code, 1) << name;
        EXPECT_EQ(out, message) << name;
    }
    // These need no mode.
    const auto [code, out] = RunClosed([] {
        CloseGraph();
        int16_t d, m;
        DetectGraph(d, m);
        RegisterBGIdriver(EgaVgaDriver);
        RegisterBGIfont(SmallFont);
        platform::PixelAt(0, 0);
        platform::ScreenVersion();
    });
    // 99 shows that all the calls returned, and the empty output that none of them printed the
    // error.
    EXPECT_EQ(code, 99);
    EXPECT_EQ(out, "");
}

} // namespace
