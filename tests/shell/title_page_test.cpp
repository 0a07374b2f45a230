// Screenshots of the title page in the three modes, against the rows, colours and frames it
// is made of, and the turning aircraft in its lower left.
#include "panel/shapes.h"
#include "platform/math/trig.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "shell/product_line.h"
#include "shell/scrambled_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using testing_support::PngImage;

namespace {

struct Mode {
    const char* adapter;
    int16_t driver, mode;
    int maxX, maxY;
    int rowPitch;         // pixels per text row
    int symbolX, symbolY; // centre of the turning aircraft
    double aspect;        // pixel width over height
    // Hercules has one lit value, so lit(12) is 1 there and 12 on VGA and EGA.
    uint8_t lit(int colour) const { return driver == HercMono ? (colour != 0) : colour; }
};

void PrintTo(const Mode& m, std::ostream* os) {
    *os << m.adapter;
}

const Mode Modes[] = {
    {"vga", VGA, VGAHi, 639, 479, 16, 106, 416, 1.0},
    {"ega", EGA, EGAHi, 639, 349, 12, 106, 312, 0.775},
    {"hercules", HercMono, HercMonoHi, 719, 347, 12, 119, 312, 0.75},
};

// Positions count from 1, so character k is stored[k - 1].
std::string Unscrambled(std::string_view stored) {
    std::string shown;
    for (size_t k = 1; k <= stored.size(); ++k) shown += shell::UnscrambledChar(k, stored[k - 1]);
    return shown;
}

struct Row {
    int row, colour;
    std::string text;
};

// The spaces at the ends of the key rows count when a row is centred; trimming them would shift
// the columns against each other.
std::vector<Row> PageRows() {
    std::vector<Row> rows = {
        {2, 14, std::string(shell::ProductLine)},
        {4, 7, "The Vantorel has been designed to allow private aircraft"},
        {5, 7, "pilots to practice ADF and VOR intercepts using their PC. Designed to run"},
        {6, 7, "on either VGA, EGA or HERCULES display adapters, the program features very"},
        {7, 7, "accurate aircraft instrumentation which includes DI, DME, VOR and ADF."},
        {9, 12, "          forward                              8    "},
        {10, 12, "left      straight      right              4   5   6"},
        {11, 12, "          reverse                              2    "},
        {12, 9, "            cut thrust                    SPACE BAR or '0'"},
        {15, 7, "If you find this program useful and wish to receive v1.4 and free software"},
        {16, 7, Unscrambled(shell::TitleNoticeRow16)},
        {25, 10, "Select [ENTER] to start, [ESC]-quit"},
    };
    for (int i = 0; i < 4; ++i)
        rows.push_back({18 + i, 15, Unscrambled(shell::TitleNoticeRows18To21[i])});
    return rows;
}

// The page as it should be apart from the aircraft: each row's text in its colour at the
// row's y, centred on the screen, and the two blue frames.
std::vector<uint8_t> ExpectedPage(const Mode& m) {
    // Draws the text with the same graphics calls the test has at hand, so only position, colour
    // and wording are compared, not the font.
    platform::Settings settings;
    settings.video = platform::Video::Headless;
    settings.adapter = m.driver;
    platform::Initialise(settings);
    int16_t driver = m.driver, mode = m.mode;
    InitGraph(driver, mode, "");
    for (const Row& r : PageRows()) {
        SetColor(r.colour);
        // Characters are 8 pixels wide, so half a row is 4 a character. Row 25 has 35: on VGA it
        // starts at x = 319 - 140 = 179, y = 16 * 25 = 400.
        OutTextXY((m.maxX / 2) - 4 * int(r.text.size()), m.rowPitch * r.row, r.text);
    }
    // Copied before CloseGraph; the frames are then written into the copy.
    std::vector<uint8_t> page(platform::ScreenPixels(),
                              platform::ScreenPixels() + (m.maxX + 1) * (m.maxY + 1));
    CloseGraph();
    // One frame on the screen's edge and one 3 pixels inside it: on VGA the vertical lines stand
    // at x = 0, 3, 636 and 639.
    for (int inset : {0, 3}) {
        for (int x = inset; x <= m.maxX - inset; ++x)
            page[inset * (m.maxX + 1) + x] = page[(m.maxY - inset) * (m.maxX + 1) + x] = m.lit(1);
        for (int y = inset; y <= m.maxY - inset; ++y)
            page[y * (m.maxX + 1) + inset] = page[y * (m.maxX + 1) + m.maxX - inset] = m.lit(1);
    }
    return page;
}

// Where the aircraft may draw while its nose stays above the bottom frame.
bool InAircraftBox(const Mode& m, int x, int y) {
    // On VGA x runs from 44 to 168 and y from 354 to 475. A full 62 pixels down would be 478, past
    // the inner frame at 476, so the box is cut off just above it.
    return std::abs(x - m.symbolX) <= 62 && y >= m.symbolY - 62 * m.aspect && y <= m.maxY - 4;
}

// keysBefore must be empty or end with a space, since the shot token is joined straight on to it.
PngImage Shoot(const Mode& m, const std::string& keysBefore) {
    const std::string path = testing_support::TempDir() + "/page.png";
    const auto r = testing_support::RunProgram({std::string("VANTOREL_ADAPTER=") + m.adapter,
                                                "VANTOREL_KEYS=" + keysBefore + "shot:" + path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    PngImage image;
    EXPECT_TRUE(testing_support::ReadPng(path, image)) << path;
    return image;
}

// Mean squared distance of the lit pixels from the outline turned to table angle a, drawn
// with real trigonometry.
double OutlineFit(const Mode& m, const std::vector<std::pair<int, int>>& lit, int a) {
    double px[16], py[16];
    for (int i = 0; i < 16; ++i) {
        // Screen y grows downwards, so a growing angle turns the outline clockwise.
        const double t = (panel::AircraftShape[i].angle + a) * M_PI / 180;
        px[i] = m.symbolX + platform::math::Cos(t) * panel::AircraftShape[i].radius;
        py[i] = m.symbolY + platform::math::Sin(t) * m.aspect * panel::AircraftShape[i].radius;
    }
    double sum = 0;
    for (auto [x, y] : lit) {
        double best = 1e9;
        // 16 points make 15 segments; the last point is not joined back to the first.
        for (int i = 1; i < 16; ++i) {
            const double dx = px[i] - px[i - 1], dy = py[i] - py[i - 1];
            const double len2 = dx * dx + dy * dy;
            // Where along the segment the pixel's nearest point lies, 0 to 1; the clamp below
            // keeps it between the ends. From (0, 0) to (10, 0), pixel (12, 1) gives 1.2, clamped
            // to 1: squared distance 4 + 1 = 5. A segment of no length counts as its first point,
            // which avoids dividing by zero.
            double s = len2 > 0 ? ((x - px[i - 1]) * dx + (y - py[i - 1]) * dy) / len2 : 0;
            s = std::clamp(s, 0.0, 1.0);
            const double ex = px[i - 1] + s * dx - x, ey = py[i - 1] + s * dy - y;
            best = std::min(best, ex * ex + ey * ey);
        }
        sum += best;
    }
    // With no pixels the fit is as bad as can be, not a perfect 0.
    return lit.empty() ? 1e9 : sum / lit.size();
}

} // namespace

class TitlePage : public ::testing::TestWithParam<Mode> {};

TEST_P(TitlePage, RowsColoursAndFramesStandWhereThePageSays) {
    const Mode& m = GetParam();
    const PngImage shot = Shoot(m, "");
    ASSERT_EQ(shot.width, m.maxX + 1);
    ASSERT_EQ(shot.height, m.maxY + 1);
    const std::vector<uint8_t> expected = ExpectedPage(m);
    int wrong = 0;
    // The aircraft's box is left out here; the next test looks at it.
    for (int y = 0; y <= m.maxY; ++y)
        for (int x = 0; x <= m.maxX; ++x)
            if (!InAircraftBox(m, x, y) && shot.at(x, y) != expected[y * (m.maxX + 1) + x]) {
                // Every wrong pixel is counted but only the first five are printed, so a shifted
                // row doesn't flood the output.
                if (++wrong <= 5)
                    ADD_FAILURE() << "(" << x << ", " << y << ") is " << int(shot.at(x, y))
                                  << ", expected " << int(expected[y * (m.maxX + 1) + x]);
            }
    EXPECT_EQ(wrong, 0);
}

TEST_P(TitlePage, AircraftTurnsOneDegreeAFrameFrom270AndErasesItsLastFrame) {
    const Mode& m = GetParam();
    // The n-th frame is drawn before the n-th poll of the keyboard, at angle 270 + n - 1.
    const struct { int waits, angle; } frames[] = {{0, 270}, {1, 271}, {45, 315}, {90, 0}};
    // After 90 waits the angle is 270 + 90 = 360, which is 0 again.
    for (const auto& f : frames) {
        SCOPED_TRACE(f.angle);
        const PngImage shot = Shoot(m, "wait:" + std::to_string(f.waits) + " ");
        std::vector<std::pair<int, int>> lit;
        // Neither text nor frames reach into the box (on VGA row 25 starts at x = 179, the box
        // ends at 168), so whatever is lit in it belongs to the aircraft.
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (InAircraftBox(m, x, y) && shot.at(x, y) != 0) {
                    EXPECT_EQ(shot.at(x, y), m.lit(12)) << x << ", " << y;
                    lit.push_back({x, y});
                }
        // One outline of some 250 pixels (fewer where its segments meet), none left of the
        // frame before.
        ASSERT_GT(lit.size(), 150u);
        // Two outlines would come to about 500 pixels, so a frame left unerased goes over this
        // limit.
        ASSERT_LT(lit.size(), 400u);
        const double fit = OutlineFit(m, lit, f.angle);
        EXPECT_LT(fit, 0.5);
        // A degree moves a point 62 pixels out by only about 1.1 pixels, so a small distance alone
        // doesn't prove the angle; it must also fit better than its neighbours on both sides.
        EXPECT_LT(fit, OutlineFit(m, lit, f.angle - 1));
        EXPECT_LT(fit, OutlineFit(m, lit, f.angle + 1));
        // The mean could hide a few stray pixels, so each must also lie within 1.5 pixels of the
        // outline; the fit is a squared distance, hence 1.5 * 1.5.
        for (auto [x, y] : lit) {
            const std::vector<std::pair<int, int>> one = {{x, y}};
            EXPECT_LT(OutlineFit(m, one, f.angle), 1.5 * 1.5) << x << ", " << y;
        }
    }
}

// The adapter becomes part of the test's name, so it may hold only letters, digits and
// underscores, and must differ between modes.
INSTANTIATE_TEST_SUITE_P(Modes, TitlePage, ::testing::ValuesIn(Modes),
                         [](const auto& info) { return std::string(info.param.adapter); });
