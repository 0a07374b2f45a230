// The VOR needle and the TO/FROM/NAV flag.
#include "panel_fixture.h"

namespace {

TEST(VorNeedleGeometry, EndPointsAndPivot) {
    // No instruments are needed, but the mode is: the pivot lies 76 pixels above the centre here
    // and 55 on EGA.
    StartPanel(Vga, false);
    EXPECT_EQ(panel::VorNeedlePivot().y, panel::vorCentreY - 76);
    // Whole turns drop out and the angle runs clockwise from straight up: 1620 = 4 * 360 + 180
    // points down, 1710 leaves 270 and points left, 1530 leaves 90 and points right. The offsets
    // are from the instrument's centre, not from the pivot.
    const struct {
        double n;
        int dx, dy;
    } cases[] = {{1620, 0, 86},   {1629, -14, 85},  {1710, -86, 0}, {1530, 86, 0},
                 {1521, 85, -14}, {1719, -85, -14}, {-1620, 0, 86}, {0, 0, -86}};
    for (const auto& c : cases) {
        const panel::ScreenPoint e = panel::VorNeedleEndFor(c.n);
        EXPECT_EQ(e.x - panel::vorCentreX, c.dx) << c.n;
        EXPECT_EQ(e.y - panel::vorCentreY, c.dy) << c.n;
    }
    StartPanel(Ega, false);
    EXPECT_EQ(panel::VorNeedlePivot().y, panel::vorCentreY - 55);
    EXPECT_EQ(panel::VorNeedleEndFor(1620).y - panel::vorCentreY, 62);
}

struct FlagWindow {
    int x1, y1, x2, y2, textX, navX; // offsets from the VOR centre; texts on the top row
};

FlagWindow FlagWindowFor(char code) {
    // Four letters starting at 30 end at 61, one pixel past the EGA window's 60; the check widens
    // its rectangle to hold them.
    return code == 'e' ? FlagWindow{30, -20, 60, -10, 30, 35}
                       : FlagWindow{30, -30, 70, -20, 30, 35};
}

class VorTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        panel::UpdateVorDisplay(); // the first pass: needle at 1620, "FROM"
        const FlagWindow f = FlagWindowFor(GetParam().code);
        x1 = panel::vorCentreX + f.x1, y1 = panel::vorCentreY + f.y1;
        x2 = panel::vorCentreX + f.x2, y2 = panel::vorCentreY + f.y2;
        textX = panel::vorCentreX + f.textX, navX = panel::vorCentreX + f.navX;
    }
    bool FlagShows(const char* text, int colour) {
        // The first letter picks the column: " TO " begins with a space and is as wide as "FROM",
        // so both start at textX, while "NAV" starts five pixels further right.
        return WindowHoldsOnly(x1, y1, x2, y2, text[0] == 'N' ? navX : textX, y1, text, colour);
    }
    void Show(double deflection, char flag) {
        model::cdiDeflection = deflection;
        model::toFromFlag = flag;
        panel::UpdateVorDisplay();
    }
    int x1, y1, x2, y2, textX, navX;
};

TEST_P(VorTest, FlagTextsInTheirWindowAndColours) {
    EXPECT_TRUE(FlagShows("FROM", 3));
    Show(1620, 't');
    EXPECT_TRUE(FlagShows(" TO ", 3)); // no letter of "FROM" left
    Show(1620, 'n');
    EXPECT_TRUE(FlagShows("NAV", 12));
    Show(1620, 'f');
    EXPECT_TRUE(FlagShows("FROM", 3));
    EXPECT_EQ(GetColor(), 14);
}

TEST_P(VorTest, DrawsOnlyOnAChange) {
    Show(1620.4, 'n');
    const uint64_t version = platform::ScreenVersion();
    // All three round to the 1620 already shown, while 1620.5 rounds to 1621 and must move the
    // needle.
    for (double d : {1620.4, 1619.6, 1620.49}) Show(d, 'n');
    EXPECT_EQ(platform::ScreenVersion(), version);
    Show(1620.5, 'n');
    EXPECT_NE(platform::ScreenVersion(), version);
}

TEST_P(VorTest, FlagChangeLeavesTheCrossingNeedleWhole) {
    const int n = DeflectionCrossing(x1, y1, x2, y2);
    ASSERT_NE(n, 0);
    Show(n, 'f');
    ASSERT_FALSE(FlagShows("FROM", 3)); // the needle does run through the window
    const std::vector<uint8_t> withFrom = Screen();
    Show(n, 't');
    EXPECT_EQ(DiffersOutside(withFrom, Screen(), x1, y1, x2, y2), 0);
    Show(n, 'f');
    EXPECT_EQ(Screen(), withFrom);
    Show(1620, 'f');
    EXPECT_TRUE(FlagShows("FROM", 3)); // nothing of the needle left in the window
}

TEST_P(VorTest, NeedleAndFlagChangingInOnePass) {
    const std::vector<uint8_t> start = Screen();
    const int n = DeflectionCrossing(x1, y1, x2, y2);
    // One update moves the needle into the window and changes the text there, and the next undoes
    // both. Pixels left over from either step would make the screen differ from the start.
    Show(n, 't');
    Show(1620, 'f');
    EXPECT_EQ(Screen(), start);
}

TEST_P(VorTest, MovedNeedleLeavesTheFaceAsItWas) {
    const std::vector<uint8_t> start = Screen();
    // Takes in both ends of the swing and negative angles: -1521 leaves 279 after whole turns, as
    // 1719 does. The last value is the starting one, so a pixel not put back shows up as a
    // difference.
    for (double d : {1521.0, 1719.0, -1620.0, -1521.0, 1600.0, 1620.0}) Show(d, 'f');
    EXPECT_EQ(Screen(), start);
}

INSTANTIATE_TEST_SUITE_P(Screens, VorTest, ::testing::ValuesIn(Adapters), AdapterName);

} // namespace
