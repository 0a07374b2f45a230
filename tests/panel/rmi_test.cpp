// The RMI: its card turned with the heading under the ADF's needle, whose head then reads the
// bearing to the station and its tail the radial; places worked out from the geometry.
#include "panel_fixture.h"

namespace {

class RmiTest : public PanelTest {
  protected:
    void SetUp() override {
        panel::displays = {false, true};
        PanelTest::SetUp();
        PanelUpdates();
    }
    void TearDown() override { panel::displays = {}; }

    // The DI reading and the compass bearing to the station.
    void Show(int di, int bearing) {
        model::heading = HeadingForDi(di);
        // The needle reads relativeBearing + 180 clockwise from the nose.
        model::relativeBearing = std::fmod(bearing - di + 720 - 180, 360);
        PanelUpdates();
    }
    Place On(double towards, double along) const {
        return Around(panel::adfCentreX, panel::adfCentreY, towards, along);
    }
};

TEST_P(RmiTest, TheNeedlesHeadReadsTheBearingAndItsTailTheRadial) {
    const struct { int di, bearing; } cases[] = {{90, 270}, {30, 120}, {300, 300}, {200, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "DI " << c.di << ", bearing " << c.bearing);
        Show(c.di, c.bearing);
        // The head and the tail, where the ADF draws them from its fixed nose (looked for inside
        // the card's labels and ticks, which the needle's XOR crosses).
        const double towards = c.bearing - c.di;
        EXPECT_TRUE(InkNear(On(towards, 56), 14));
        EXPECT_TRUE(InkNear(On(towards + 180, 50), 14));
        // The head's barbs, and none at the tail.
        for (const int side : {-7, 7}) {
            EXPECT_TRUE(InkNear(On(towards + side, 55), 14));
            EXPECT_FALSE(InkNear(On(towards + 180 + side, 55), 14));
        }
        // Each label where the heading puts the card, the needle off it: those of the bearing
        // and of the radial among them, beside the head and the tail.
        SetColor(14);
        panel::DrawAdfNeedle(panel::adfNeedlePoints);
        for (int value = 0; value < 360; value += 30)
            EXPECT_TRUE(CardLabelShown(panel::adfCentreX, panel::adfCentreY, c.di, value))
                << CardText(value);
        panel::DrawAdfNeedle(panel::adfNeedlePoints);
        // The lubber line at the top, over the card's ticks.
        const Place top = On(0, panel::dialRadius - 3);
        EXPECT_EQ(platform::PixelAt(panel::adfCentreX, int(std::lround(top.y))), Ink(12));
    }
}

TEST_P(RmiTest, TurningAwayAndBackLeavesTheCardAndTheNeedleAsTheyWere) {
    Show(90, 270);
    const std::vector<uint8_t> start = Screen();
    for (int di = 90; di <= 450; di += 7) Show(di % 360, (di * 3) % 360);
    Show(90, 270);
    // All as it was but for the DI, whose bottom label the DME's window clips on Hercules at
    // this heading, or not, by which was drawn last.
    const int r = panel::dialCircleRadius;
    EXPECT_EQ(DiffersOutside(start, Screen(), panel::diCentreX - r, panel::diCentreY - r,
                             panel::diCentreX + r, panel::diCentreY + r),
              0);
}

INSTANTIATE_TEST_SUITE_P(Screens, RmiTest, ::testing::ValuesIn(Adapters), AdapterName);

} // namespace
