// The ADF needle: its points, when it is redrawn, and that moving it restores the card.
#include "panel_fixture.h"

namespace {

// Offsets are from the dial's centre with y growing downwards, so at 0 the tip is at the bottom
// and at 90 on the left. The Ega points are squeezed in height only: the tip goes from 80 to 62
// while the barbs stay 7 either side.
TEST(AdfNeedlePoints, FollowTheRoundedBearing) {
    const struct {
        Adapter adapter;
        int n;
        int offsets[4][2]; // tip, tail, barbs
    } cases[] = {
        {Vga, 0, {{0, 80}, {0, -70}, {-7, 55}, {7, 55}}},
        {Vga, 90, {{-80, 0}, {70, 0}, {-55, -7}, {-55, 7}}},
        {Ega, 0, {{0, 62}, {0, -54}, {-7, 42}, {7, 42}}},
    };
    for (const auto& c : cases) {
        StartPanel(c.adapter, false);
        panel::ScreenPoint p[4];
        panel::ComputeAdfNeedle(c.n, p);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p[i].x - panel::adfCentreX, c.offsets[i][0]) << c.adapter.name << c.n << i;
            EXPECT_EQ(p[i].y - panel::adfCentreY, c.offsets[i][1]) << c.adapter.name << c.n << i;
        }
    }
}

class AdfTest : public PanelTest {};

// The steps run in order against shownAdfAngle, which keeps the last rounded bearing: 12.6 becomes
// 13, so 13.4 and 12.5 draw nothing. 360 and 0 point the same way but are different numbers, so
// the needle is drawn again.
TEST_P(AdfTest, RedrawsOnlyWhenTheRoundedBearingChanges) {
    const struct {
        double bearing;
        bool redraws;
    } steps[] = {{12.4, true}, {12.6, true}, {13.4, false}, {12.5, false}, {-0.5, true},
                 {-0.4, true}, {360, true},  {0, true},     {0.4, false}};
    for (const auto& s : steps) {
        const uint64_t version = platform::ScreenVersion();
        model::relativeBearing = s.bearing;
        panel::UpdateAdfNeedle();
        EXPECT_EQ(platform::ScreenVersion() != version, s.redraws) << s.bearing;
        EXPECT_EQ(panel::shownAdfAngle, model::RoundToInt(s.bearing));
    }
}

TEST_P(AdfTest, MovedNeedleLeavesTheCardAsItWas) {
    const std::vector<uint8_t> start = Screen();
    // The last bearing is the starting 0 again, so whatever the earlier positions left behind
    // would show.
    for (double b : {37.0, 180.0, -90.0, 359.0, 360.0, 0.0}) {
        model::relativeBearing = b;
        panel::UpdateAdfNeedle();
    }
    EXPECT_EQ(DiffersOutside(start, Screen()), 0);
}

TEST_P(AdfTest, CrossedMarkingsShowTheXorAndComeBack) {
    // At 90 the needle lies across the "27" side of the card, over ticks and text.
    const std::vector<uint8_t> start = Screen();
    model::relativeBearing = 90;
    panel::UpdateAdfNeedle();
    const std::vector<uint8_t> across = Screen();
    const int w = platform::ScreenWidth();
    const int y = panel::adfCentreY;
    int crossedWhite = 0;
    for (int x = panel::adfCentreX - 80; x < panel::adfCentreX - 1; ++x) {
        const size_t i = size_t(y) * w + x;
        if (start[i] == Ink(15)) {
            ++crossedWhite;
            // The needle is XORed in, so drawing it a second time at the same points brings back
            // the marking.
            EXPECT_EQ(across[i], Ink(15) ^ Ink(14)) << x;
        }
    }
    // Without a white pixel in the row the loop above would have checked nothing.
    EXPECT_GT(crossedWhite, 0);
    model::relativeBearing = 0;
    panel::UpdateAdfNeedle();
    EXPECT_EQ(DiffersOutside(start, Screen()), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdfTest, ::testing::ValuesIn(Adapters), AdapterName);

} // namespace
