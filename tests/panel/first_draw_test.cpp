// The first full draw and the passes that follow it with no key pressed.
#include "panel_fixture.h"

#include "panel/dial_faces.h"
#include "support/test_support.h"

#include <unistd.h>

#include <cstdio>

namespace {

class FirstDrawTest : public ::testing::TestWithParam<Adapter> {
  protected:
    void SetUp() override {
        StartPanel(GetParam(), false);
        face = Screen();
        StartPanel(GetParam());
    }
    // The face's pixel XOR-toggled once in a colour.
    uint8_t Toggled(int x, int y, int colour) const {
        return face[size_t(y) * platform::ScreenWidth() + x] ^ Ink(colour);
    }
    // Pixels round the map symbol that differ from the face; each must be the face's
    // pixel toggled in the symbol's colour.
    int SymbolPixels() const {
        int n = 0;
        for (int y = panel::mapCentreY - 25; y <= panel::mapCentreY + 25; ++y)
            for (int x = panel::mapCentreX + 20; x <= panel::mapCentreX + 90; ++x) {
                const uint8_t p = platform::PixelAt(x, y);
                if (p == Toggled(x, y, 0)) continue;
                if (p != Toggled(x, y, 12)) return -1;
                ++n;
            }
        return n;
    }
    std::vector<uint8_t> face;
};

TEST(ShownCopies, StartValuesWithTheHeadingCopied) {
    panel::shownDistance = panel::shownObs = panel::shownCdiDeflection = 7;
    panel::shownToFromFlag = 'n';
    panel::shownAdfAngle = panel::shownMapX = panel::shownMapY = 7;
    model::heading = 123;
    panel::ResetShownCopies();
    EXPECT_EQ(panel::shownHeading, 123);
    EXPECT_EQ(panel::shownDistance, 0);
    EXPECT_EQ(panel::shownObs, 0);
    EXPECT_EQ(panel::shownCdiDeflection, 0);
    EXPECT_EQ(panel::shownToFromFlag, ' ');
    EXPECT_EQ(panel::shownAdfAngle, 0);
    EXPECT_EQ(panel::shownMapX, 0);
    EXPECT_EQ(panel::shownMapY, 0);
}

TEST_P(FirstDrawTest, NeedlesAndSymbolAtTheirStartPlaces) {
    using namespace panel;
    EXPECT_EQ(model::relativeBearing, 0);
    EXPECT_EQ(model::cdiDeflection, 1620);
    // ADF: tip straight below the centre, an end of three lines; the centre, of two, as it was.
    const int tipY = adfCentreY + int(model::Round(80 * SinTab[90] / 1024.0));
    EXPECT_EQ(adfNeedlePoints[0].x, adfCentreX);
    EXPECT_EQ(adfNeedlePoints[0].y, tipY);
    EXPECT_EQ(platform::PixelAt(adfCentreX, tipY), Toggled(adfCentreX, tipY, 14));
    EXPECT_EQ(platform::PixelAt(adfCentreX, adfCentreY), Toggled(adfCentreX, adfCentreY, 0));
    // VOR: from the pivot straight down through the centre.
    const ScreenPoint pivot = VorNeedlePivot();
    EXPECT_EQ(vorNeedleEnd.x, vorCentreX);
    for (int y = pivot.y; y <= vorNeedleEnd.y; ++y)
        EXPECT_EQ(platform::PixelAt(vorCentreX, y), Toggled(vorCentreX, y, 14)) << y;
    // Map: the symbol round (50, 0), nose to the right. Each corner ends two XOR lines and
    // stays dark; the outline between is lit, on the black map.
    EXPECT_EQ(symbolPoints[0].x, mapCentreX + 50 + 35);
    EXPECT_EQ(symbolPoints[0].y, mapCentreY);
    EXPECT_EQ(platform::PixelAt(symbolPoints[0].x, symbolPoints[0].y), 0);
    EXPECT_GT(SymbolPixels(), 40);
    EXPECT_EQ(previousSymbolPoints[0].x, symbolPoints[0].x);
}

TEST_P(FirstDrawTest, FirstPassAddsOnlyFlagAndReadoutsThenNothingIsDrawn) {
    const std::vector<uint8_t> drawn = Screen();
    FullPass();
    EXPECT_EQ(panel::shownAdfAngle, 0);
    EXPECT_EQ(panel::shownCdiDeflection, 1620);
    EXPECT_EQ(panel::shownMapX, 50);
    EXPECT_EQ(panel::shownHeading, 270);
    // Outside the lower band's three windows the screen is as the first draw left it.
    using namespace panel;
    const bool ega = GetParam().code == 'e';
    std::vector<uint8_t> masked = Screen(), before = drawn;
    const int w = platform::ScreenWidth();
    auto blank = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) masked[y * w + x] = before[y * w + x] = 0;
    };
    blank(vorCentreX + 30, vorCentreY + (ega ? -20 : -30), vorCentreX + 70, vorCentreY - 10);
    blank(diCentreX - 20, diCentreY + 30, diCentreX + 20, diCentreY + 60);
    blank(vorCentreX + 30, vorCentreY + 10, vorCentreX + 70, vorCentreY + 40);
    EXPECT_EQ(DiffersOutside(before, masked), 0);
    const int top = vorCentreY + (ega ? -20 : -30);
    EXPECT_EQ(TextMisses(vorCentreX + 30, top, "FROM", 3), 0);
    const int dmeY = diCentreY + (GetParam().code == 'v' ? 40 : 30);
    EXPECT_EQ(TextMisses(diCentreX - 12, dmeY, "0.3", 3), 0);
    EXPECT_EQ(TextMisses(vorCentreX + 30, vorCentreY + (ega ? 10 : 20), " 90", 3), 0);

    const uint64_t version = platform::ScreenVersion();
    for (int pass = 0; pass < 5; ++pass) FullPass();
    EXPECT_EQ(platform::ScreenVersion(), version);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstDrawTest, ::testing::ValuesIn(Adapters), AdapterName);

// The built program, after Enter, shows the whole panel on each screen.
struct ShotCase {
    const char* adapter;
    Adapter screen;
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.adapter;
}

class ProgramPanelTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ProgramPanelTest, ScreenshotAfterEnterShowsThePanel) {
    const ShotCase& c = GetParam();
    const std::string dir = testing_support::TempDir(), shot = dir + "/s.png";
    const testing_support::RunResult r = testing_support::RunProgram(
        {"VANTOREL_KEYS=Enter wait:3 Esc", std::string("VANTOREL_ADAPTER=") + c.adapter,
         "VANTOREL_SCREENSHOT=" + shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testing_support::PngImage png;
    ASSERT_TRUE(testing_support::ReadPng(shot, png)) << r.err;
    std::remove(shot.c_str());
    rmdir(dir.c_str());

    // The same panel drawn here, in-process, is the expectation at each point.
    StartPanel(c.screen);
    FullPass();
    ASSERT_EQ(png.width, platform::ScreenWidth());
    ASSERT_EQ(png.height, platform::ScreenHeight());
    using namespace panel;
    const int dmeY = diCentreY + (c.screen.code == 'v' ? 40 : 30);
    const struct {
        int x, y;
    } points[] = {
        {0, 0},                                       // map frame
        {GetMaxX(), mapFrameBottomY},                 // map frame
        {mapCentreX + 3, mapCentreY},                 // station
        {diCentreX, diLubberBottomY - 2},             // lubber line
        {DiTickTable[0][0].x2, DiTickTable[0][0].y2}, // DI tick
        {adfNeedlePoints[0].x, adfNeedlePoints[0].y}, // ADF tip
        {VorNeedlePivot().x, VorNeedlePivot().y},     // VOR needle pivot
        {vorCentreX + dialCircleRadius, vorCentreY},  // VOR circle
    };
    for (const auto& p : points) {
        EXPECT_NE(platform::PixelAt(p.x, p.y), 0) << p.x << "," << p.y;
        EXPECT_EQ(png.at(p.x, p.y), platform::PixelAt(p.x, p.y)) << p.x << "," << p.y;
    }
    // The map symbol, and the DME readout's "0.3".
    int textMisses = 0;
    for (int y = mapCentreY - 25; y <= mapCentreY + 25; ++y)
        for (int x = mapCentreX + 20; x <= mapCentreX + 90; ++x)
            textMisses += png.at(x, y) != platform::PixelAt(x, y);
    for (int row = 0; row < 8; ++row)
        for (int x = diCentreX - 12; x < diCentreX + 12; ++x)
            textMisses += png.at(x, dmeY + row) != platform::PixelAt(x, dmeY + row);
    EXPECT_EQ(textMisses, 0); // "0.3"
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramPanelTest,
                         ::testing::Values(ShotCase{"vga", Vga}, ShotCase{"ega", Ega},
                                           ShotCase{"hercules", Herc}),
                         [](const auto& info) { return std::string(info.param.screen.name); });

} // namespace
