// Layout values and the DI tick table on the three screens.
#include "panel_fixture.h"

#include "panel/dial_faces.h"

namespace {

// Checks the layout globals and samples of the DI tick table against values written out for each
// screen, then the rule that picks a table row from the heading. Each layout test starts the panel
// for its adapter first, because the globals and the table hold that screen's values only
// afterwards. Radii are in horizontal pixels.
struct LayoutCase {
    Adapter adapter;
    int diX, vorX, adfX, centreY, mapX, mapY;
    int circleRadius, radius, shortInner, longInner, frameBottom, lubberBottom;
    panel::TickSegment phase0First, phase0Second, phase9Last;
};

const LayoutCase LayoutCases[] = {
    {Vga,
     108,
     320,
     534,
     379,
     107,
     159,
     96,
     95,
     89,
     85,
     255,
     316,
     {193, 379, 203, 379},
     {197, 387, 203, 387},
     {197, 385, 203, 386}},
    {Ega,
     108,
     320,
     534,
     276,
     107,
     116,
     90,
     88,
     82,
     79,
     186,
     229,
     {187, 276, 196, 276},
     {190, 282, 196, 282},
     {190, 280, 196, 281}},
    {Herc,
     120,
     360,
     598,
     275,
     121,
     115,
     93,
     91,
     85,
     82,
     185,
     230,
     {202, 275, 211, 275},
     {205, 281, 211, 281},
     {205, 279, 211, 280}},
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.adapter.name;
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Compares inner end, then outer end. The checks don't stop at a failure, so all wrong coordinates
// are reported together.
void ExpectSegment(const panel::TickSegment& got, const panel::TickSegment& want) {
    EXPECT_EQ(got.x1, want.x1);
    EXPECT_EQ(got.y1, want.y1);
    EXPECT_EQ(got.x2, want.x2);
    EXPECT_EQ(got.y2, want.y2);
}

TEST_P(LayoutTest, ValuesAndTickTableMatchTheScreen) {
    const LayoutCase& c = GetParam();
    StartPanel(c.adapter, false);
    using namespace panel;
    EXPECT_EQ(diCentreX, c.diX);
    EXPECT_EQ(vorCentreX, c.vorX);
    EXPECT_EQ(adfCentreX, c.adfX);
    EXPECT_EQ(diCentreY, c.centreY);
    EXPECT_EQ(vorCentreY, c.centreY);
    EXPECT_EQ(adfCentreY, c.centreY);
    EXPECT_EQ(mapCentreX, c.mapX);
    EXPECT_EQ(mapCentreY, c.mapY);
    EXPECT_EQ(dialCircleRadius, c.circleRadius);
    EXPECT_EQ(dialRadius, c.radius);
    EXPECT_EQ(shortTickInnerRadius, c.shortInner);
    EXPECT_EQ(longTickInnerRadius, c.longInner);
    EXPECT_EQ(mapFrameBottomY, c.frameBottom);
    EXPECT_EQ(diLubberBottomY, c.lubberBottom);
    ExpectSegment(DiTickTable[0][0], c.phase0First);
    ExpectSegment(DiTickTable[0][1], c.phase0Second);
    // The phase turns the ring clockwise in degrees: the last tick is at 71 * 5 + 9 = 364, so 4
    // degrees below the right, and on Vga its outer end is at 108 + 95 * cos 4 = 203.
    ExpectSegment(DiTickTable[9][71], c.phase9Last);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.adapter.name); });

// Ticks repeat every 10 degrees, so ten phases suffice. The phase falls as the heading grows: 271
// gives 9, 279 gives 1. Rounding comes first, so 359.6 counts as 360 and gives 0, and 0.5 counts
// as 1 and gives 9.
TEST(DiTickPhase, FollowsTheRoundedHeading) {
    const struct {
        double heading;
        int phase;
    } cases[] = {{270, 0}, {271, 9}, {275, 5}, {279, 1}, {280, 0}, {0, 0}, {359.6, 0}, {0.5, 9}};
    for (const auto& c : cases) EXPECT_EQ(panel::DiTickPhase(c.heading), c.phase) << c.heading;
}

} // namespace
