// The static faces after SetUpPanel, at the coordinates they are drawn at on each screen.
#include "panel_fixture.h"

#include "panel/dial_faces.h"

namespace {

// Reads back the pixels of the static faces on three screens and compares them with coordinates
// written out for each. The fixture starts the panel anew before each test without the moving
// parts, so no needle or aircraft symbol can cover a probed point. Many lit points are paired with
// a dark neighbour, which pins an edge to the exact pixel. The last test checks the drawing mode
// and colour the faces leave set.
struct FaceCase {
    Adapter adapter;
    int frameRight, frameBottom;
    // Dot centres, outward from the middle, at two to five sixths of the dial circle's radius. On
    // Vga a sixth is 96 / 6 = 16, so they run from 320 + 32 = 352 to 320 + 80 = 400.
    int dotRight[4], dotLeft[4];
    int markY[4]; // n = 2 above, below; n = 3 above, below
    struct {
        int x, y;
    } adfNumbers[4]; // "0", "9", "18", "27"
    int diNoseX, diNoseY, adfNoseX, adfNoseY;
    struct {
        int x, y;
    } runway[6];
};

const FaceCase FaceCases[] = {
    {Vga,
     639,
     255,
     {352, 368, 384, 400},
     {288, 272, 256, 240},
     {347, 411, 331, 427},
     {{531, 300}, {607, 376}, {526, 452}, {450, 376}},
     108,
     316,
     534,
     345,
     {{189, 53}, {201, 59}, {105, 225}, {93, 219}, {189, 53}, {192, 61}}},
    {Ega,
     639,
     186,
     {350, 365, 380, 395},
     {290, 275, 260, 245},
     {246, 306, 231, 321},
     {{531, 218}, {601, 273}, {526, 328}, {456, 273}},
     108,
     229,
     534,
     252,
     {{189, 29}, {201, 34}, {105, 163}, {93, 158}, {189, 29}, {192, 36}}},
    {Herc,
     719,
     185,
     {390, 405, 420, 435},
     {330, 315, 300, 285},
     {245, 305, 230, 320},
     {{595, 217}, {668, 272}, {590, 327}, {517, 272}},
     120,
     230,
     598,
     252,
     {{203, 30}, {215, 35}, {119, 160}, {107, 155}, {203, 30}, {206, 37}}},
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.adapter.name;
}

class FaceTest : public ::testing::TestWithParam<FaceCase> {
  protected:
    void SetUp() override { StartPanel(GetParam().adapter, false); }
};

TEST_P(FaceTest, FrameDotsMarksAndNumbers) {
    const FaceCase& c = GetParam();
    using platform::PixelAt;
    // The first entry names its type so that the bare braces after it are taken as pairs too.
    for (const auto& [x, y] : {std::pair{0, 0},
                               {c.frameRight, 0},
                               {c.frameRight, c.frameBottom},
                               {0, c.frameBottom},
                               {c.frameRight / 2, c.frameBottom}})
        EXPECT_EQ(PixelAt(x, y), Ink(1)) << x << "," << y;
    // The row below the frame must be dark, or a frame drawn too low or too thick would pass.
    EXPECT_EQ(PixelAt(c.frameRight / 2, c.frameBottom + 1), 0);

    const int cy = panel::vorCentreY;
    for (int i = 0; i < 4; ++i) {
        // The rightmost pixel of each radius-2 dot.
        EXPECT_EQ(PixelAt(c.dotRight[i] + 2, cy), Ink(15)) << c.dotRight[i];
        EXPECT_EQ(PixelAt(c.dotLeft[i] + 2, cy), Ink(15)) << c.dotLeft[i];
        EXPECT_EQ(PixelAt(panel::vorCentreX - 5, c.markY[i]), Ink(15));
        EXPECT_EQ(PixelAt(panel::vorCentreX + 5, c.markY[i]), Ink(15));
        // With the lit ends at 5 either side, this fixes the mark's right end.
        EXPECT_EQ(PixelAt(panel::vorCentreX + 6, c.markY[i]), 0);
    }
    const char* numbers[] = {"0", "9", "18", "27"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TextMisses(c.adfNumbers[i].x, c.adfNumbers[i].y, numbers[i], 15), 0)
            << numbers[i];
}

TEST_P(FaceTest, FixedSymbolsRunwayStationAndTicks) {
    const FaceCase& c = GetParam();
    using platform::PixelAt;
    EXPECT_EQ(PixelAt(c.diNoseX, c.diNoseY), Ink(12));
    EXPECT_EQ(PixelAt(c.diNoseX, c.diNoseY - 1), 0);
    EXPECT_EQ(PixelAt(c.adfNoseX, c.adfNoseY), Ink(9));
    EXPECT_EQ(PixelAt(c.adfNoseX, c.adfNoseY - 1), 0);
    for (const auto& p : c.runway) EXPECT_EQ(PixelAt(p.x, p.y), Ink(7)) << p.x << "," << p.y;
    EXPECT_EQ(PixelAt(panel::mapCentreX + 3, panel::mapCentreY), Ink(15));
    // The station is hollow: lit 3 pixels out, dark in the middle.
    EXPECT_EQ(PixelAt(panel::mapCentreX, panel::mapCentreY), 0);
    // The DI ring of the start heading: phase 0, a long tick straight up on the lubber line.
    for (const panel::TickSegment& s : panel::DiTickTable[0]) {
        EXPECT_EQ(PixelAt(s.x1, s.y1), Ink(15));
        EXPECT_EQ(PixelAt(s.x2, s.y2), Ink(15));
    }
    // Ticks run clockwise from the right, 5 degrees apart, with the long ones at even indexes.
    // Index 2 * 27 = 54 is thus at 270 degrees, straight up, and both its ends share the centre's
    // x.
    const panel::TickSegment& up = panel::DiTickTable[0][2 * 27];
    EXPECT_EQ(up.x1, panel::diCentreX);
    EXPECT_EQ(up.x2, panel::diCentreX);
}

TEST_P(FaceTest, LeavesXorModeAndYellowForTheMovingParts) {
    EXPECT_EQ(GetColor(), 14);
    const std::vector<uint8_t> before = Screen();
    Line(0, 0, 300, 200); // crosses the frame and the runway
    EXPECT_NE(Screen(), before);
    // The same line again restores every pixel only under XOR; in a plain copying mode it would
    // stay on the screen.
    Line(0, 0, 300, 200);
    EXPECT_EQ(Screen(), before);
}

INSTANTIATE_TEST_SUITE_P(Screens, FaceTest, ::testing::ValuesIn(FaceCases),
                         [](const auto& info) { return std::string(info.param.adapter.name); });

} // namespace
