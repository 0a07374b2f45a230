// The HSI: its card turned with the heading, the course arrow at the OBS course, the bar
// across the dots at five degrees a dot, the TO/FROM triangle and the NAV flag; every place
// worked out here from the instrument's geometry.
#include "panel_fixture.h"

#include "panel/hsi.h"

namespace {

class HsiTest : public PanelTest {
  protected:
    void SetUp() override {
        panel::displays = {true, false};
        PanelTest::SetUp();
        PanelUpdates();
    }
    void TearDown() override { panel::displays = {}; }

    // The DI reading, the OBS course, the course error the needle would show (degrees,
    // positive with the course to the left) and the flag.
    void Show(int di, int course, double error, char flag) {
        model::heading = HeadingForDi(di);
        model::obsCourse = course;
        model::cdiDeflection = 1620 + 9 * error;
        model::toFromFlag = flag;
        PanelUpdates();
    }
    Place On(double towards, double along, double left = 0) const {
        return Around(panel::vorCentreX, panel::vorCentreY, towards, along, left);
    }
    double R() const { return panel::dialRadius; }
    // Five degrees of course error to a dot, the VOR's dot spacing.
    double Dot() const { return panel::dialCircleRadius / 6; }
};

struct Shown {
    int di, course;
    double error;
    char flag;
};

const Shown Cases[] = {
    {90, 90, 0, 'f'},    // the course is the heading: the arrow straight up, the bar centred
    {360, 45, 11, 't'},  // 45 degrees right, full scale left
    {210, 30, -11, 'f'}, // the course behind: the arrow points down, full scale right
    {315, 300, 5, 'n'},  // at the first dot, the flag NAV
    {150, 60, -8, 't'},
};

TEST_P(HsiTest, CardArrowBarTriangleAndFlagWhereTheGeometryPutsThem) {
    for (const Shown& c : Cases) {
        SCOPED_TRACE(testing::Message() << "DI " << c.di << ", course " << c.course << ", "
                                        << c.error << " off, flag " << c.flag);
        Show(c.di, c.course, c.error, c.flag);
        // The arrow's tip at two thirds of the radius towards the course on the card, and
        // nothing of the arrow beyond it (where the labels stand, in the one ink on Hercules);
        // its tail the other way.
        const double towards = c.course - c.di;
        EXPECT_TRUE(InkNear(On(towards, 0.68 * R()), 14));
        if (!platform::ScreenIsMonochrome()) {
            EXPECT_FALSE(InkNear(On(towards, 0.74 * R()), 14, 0));
        }
        EXPECT_TRUE(InkNear(On(towards + 180, 0.6 * R()), 14));
        // The bar, two pixels wide, parallel to the arrow and off it by the course error.
        const double left = std::clamp(c.error, -11.0, 11.0) * Dot() / 5;
        for (const double along : {-0.24 * R(), 0.24 * R()})
            EXPECT_TRUE(InkNear(On(towards, along, left), 14)) << along;
        EXPECT_EQ(LitNear(On(towards, 0.24 * R(), left + 4), 1), 0);
        EXPECT_EQ(LitNear(On(towards, 0.24 * R(), left - 4), 1), 0);
        // The dots across it, two each side, where the bar does not stand.
        for (const int dots : {-2, -1, 1, 2})
            if (std::abs(dots * Dot() - left) > 3) {
                EXPECT_TRUE(InkNear(On(towards, 0, dots * Dot()), 15, 0)) << dots;
            }
        // TO towards the arrow's head, FROM towards its tail, between the bar and the arrow;
        // none while the flag reads NAV.
        const Place ahead = On(towards, 0.38 * R()), behind = On(towards + 180, 0.38 * R());
        EXPECT_EQ(LitNear(ahead, 3) > 0, c.flag == 't');
        EXPECT_EQ(LitNear(behind, 3) > 0, c.flag == 'f');
        if (c.flag != 'n') {
            EXPECT_TRUE(InkNear(c.flag == 't' ? ahead : behind, 3, 3));
        }

        // Under the course picture, which crosses them: the card's labels where the heading
        // puts them (those by the windows are behind them), and in the flag's window NAV
        // alone, or nothing (the triangle tells TO and FROM).
        panel::ToggleHsiUnderWindows();
        const panel::ScreenRect f = panel::VorFlagWindow(), w = panel::ObsReadoutWindow();
        for (int value = 0; value < 360; value += 30) {
            const Place at = On(value - c.di, 0.78 * R());
            bool byWindow = false;
            for (const panel::ScreenRect& r : {w, f})
                byWindow = byWindow || (at.x > r.x1 - 14 && at.x < r.x2 + 14 && at.y > r.y1 - 8 &&
                                        at.y < r.y2 + 8);
            if (!byWindow) {
                EXPECT_TRUE(CardLabelShown(panel::vorCentreX, panel::vorCentreY, c.di, value))
                    << CardText(value);
            }
        }
        if (c.flag == 'n') {
            EXPECT_TRUE(
                WindowHoldsOnly(f.x1, f.y1, f.x2, f.y2, panel::vorCentreX + 35, f.y1, "NAV", 12));
        } else {
            EXPECT_TRUE(RegionHoldsOnly(f.x1, f.y1, f.x2, f.y2, {}, 0));
        }
        panel::ToggleHsiUnderWindows();
    }
}

TEST_P(HsiTest, LubberLineAndFixedAircraftStand) {
    using panel::vorCentreX;
    for (const int di : {90, 200}) {
        Show(di, 90, 0, 'f');
        const Place top = On(0, R() - 3);
        EXPECT_EQ(platform::PixelAt(vorCentreX, int(std::lround(top.y))), Ink(12)) << di;
    }
    // The aircraft's nose straight up, whatever the card and the course (here behind).
    Show(200, 20, 11, 'n');
    EXPECT_TRUE(InkNear(On(0, 0.35 * 58 - 7), 12));
}

INSTANTIATE_TEST_SUITE_P(Screens, HsiTest, ::testing::ValuesIn(Adapters), AdapterName);

} // namespace
