// The map symbol: its points, when it is replotted, and that it leaves nothing behind,
// wherever it flies.
#include "judging/drill_kinds.h"
#include "model/dme_arc.h"
#include "model/drill.h"
#include "panel_fixture.h"
#include "support/test_support.h"

#include <cmath>

using testing_support::Kind;

namespace {

class MapTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        PanelUpdates(); // the first pass replots the symbol at (50, 0)
    }
    void Plot(double x, double y, double heading) {
        model::aircraftX = x;
        model::aircraftY = y;
        model::heading = heading;
        panel::UpdateMapAndDi();
    }
    bool Draws(double x, double y, double heading) {
        const uint64_t version = platform::ScreenVersion();
        Plot(x, y, heading);
        return platform::ScreenVersion() != version;
    }
};

TEST_P(MapTest, NosePointsAlongTheHeading) {
    const int noseDown = GetParam().code == 'v' ? 35 : GetParam().code == 'e' ? 27 : 26;
    panel::SymbolPoint p[16];
    panel::ComputeSymbolPoints(10, -20, 270, p);
    EXPECT_EQ(p[0].x, panel::mapCentreX + 10 + 35);
    EXPECT_EQ(p[0].y, panel::mapCentreY - 20);
    EXPECT_EQ(p[15].x, p[0].x); // the outline closes
    panel::ComputeSymbolPoints(10, -20, 0, p);
    EXPECT_EQ(p[0].x, panel::mapCentreX + 10);
    EXPECT_EQ(p[0].y, panel::mapCentreY - 20 + noseDown);
}

TEST_P(MapTest, ReplotsOnlyWhenTheRoundedPositionOrHeadingChanges) {
    EXPECT_FALSE(Draws(50.4, 0, 270));
    EXPECT_FALSE(Draws(50.49, 0.3, 270.4));
    const int noseX = panel::symbolPoints[0].x;
    EXPECT_TRUE(Draws(50.5, 0, 270));
    EXPECT_EQ(panel::symbolPoints[0].x, noseX + 1);
    EXPECT_EQ(panel::shownMapX, 51);

    EXPECT_TRUE(Draws(50.5, 0, 10.4));
    EXPECT_TRUE(Draws(50.5, 0, 10.6)); // the card turns and the symbol rotates a degree
    EXPECT_EQ(panel::shownHeading, 11);
    EXPECT_FALSE(Draws(50.5, 0, 10.9));
}

// The map offset that puts the symbol's middle on a screen point.
struct Spot {
    double x, y;
};
Spot Over(int screenX, int screenY) {
    return {double(screenX - panel::mapCentreX), double(screenY - panel::mapCentreY)};
}

struct PanelValues {
    Spot at;
    double heading;
    char flag;
    double distance, obs, deflection;
};

void Show(const PanelValues& v) {
    model::aircraftX = v.at.x;
    model::aircraftY = v.at.y;
    model::heading = v.heading;
    model::toFromFlag = v.flag;
    model::distance = v.distance;
    model::obsCourse = v.obs;
    model::cdiDeflection = v.deflection;
    PanelUpdates();
}

TEST_P(MapTest, FlyingThroughTheWindowsAndTheCardLeavesNoDebris) {
    using namespace panel;
    const bool ega = GetParam().code == 'e';
    const Spot flag = Over(vorCentreX + 50, vorCentreY + (ega ? -15 : -25));
    const Spot dme = Over(diCentreX, diCentreY + 40);
    const Spot obs = Over(vorCentreX + 45, vorCentreY + (ega ? 20 : 30));
    const Spot card = Over(diCentreX, diCentreY - int(72 * model::aspectRatio));
    const PanelValues flight[] = {
        {flag, 270, 'f', 50, 90, 1620},    {flag, 270, 't', 50, 90, 1620},
        {flag, 275, 'n', 50, 90, 1620},    {flag, 275, 'f', 50, 90, 1530},
        {dme, 275, 'f', 2500, 90, 1530},   {dme, 280, 'f', 30, 90, 1530},
        {dme, 280, 'f', 20000, 90, 1530},  {obs, 280, 'f', 20000, 2, 1575},
        {obs, 300, 'f', 20000, 360, 1575}, {card, 300, 'f', 20000, 360, 1575},
        {card, 45, 'f', 20000, 360, 1575}, {card, 46, 't', 20000, 360, 1575},
        {{0, 0}, 46, 't', 0, 360, 1575},   {{0.4, -0.4}, 180, 't', 3, 360, 1575},
    };
    for (const PanelValues& v : flight) Show(v);
    const PanelValues parked{{200, -30}, 45, 't', 1234, 358, 1600};
    Show(parked);
    const std::vector<uint8_t> flown = Screen();

    StartPanel(GetParam());
    Show(parked);
    EXPECT_EQ(DiffersOutside(flown, Screen()), 0);
}

TEST_P(MapTest, FarPositionsNeverWrapBackIntoView) {
    const std::vector<uint8_t> start = Screen();
    StartPanel(GetParam(), false);
    const std::vector<uint8_t> face = Screen();
    const int w = platform::ScreenWidth();
    auto mapIsBare = [&] {
        const std::vector<uint8_t> now = Screen();
        return std::equal(now.begin(), now.begin() + w * (panel::mapFrameBottomY + 1),
                          face.begin());
    };
    StartPanel(GetParam());
    PanelUpdates();

    Plot(65536 + 50, 0, 270); // its low 16 bits are the start position
    EXPECT_EQ(panel::shownMapX, panel::mapPlotLimit);
    EXPECT_TRUE(mapIsBare());
    EXPECT_FALSE(Draws(1e6, 0, 270)); // held at the limit: nothing to replot
    EXPECT_TRUE(Draws(1e300, -1e300, 100));
    EXPECT_EQ(panel::shownMapY, -panel::mapPlotLimit);
    for (const panel::SymbolPoint& p : panel::symbolPoints) EXPECT_GT(p.x, 15000);
    EXPECT_TRUE(mapIsBare());
    Plot(-70000, 70000 - 65536, 359.6);
    EXPECT_TRUE(mapIsBare());

    // Back home: all as at the start, but for the DI card, which the DME window clips on
    // Hercules at the start heading and which has turned since.
    Plot(50, 0, 270);
    const int r = panel::dialCircleRadius;
    EXPECT_EQ(DiffersOutside(start, Screen(), panel::diCentreX - r, panel::diCentreY - r,
                             panel::diCentreX + r, panel::diCentreY + r),
              0);
}

// A DME arc drill's arc and its band lie within the map's frame with the whole symbol flying
// along them, on every screen, for every arc the first 200 seeds draw.
TEST_P(MapTest, EveryArcAndItsBandKeepTheSymbolInsideTheMap) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        const model::DrillStart s = judging::DrillStartFor(Kind("dme-arc"), seed);
        const double radius = s.arcTenths * model::MapUnitsPerDmeTenth;
        const int span = int(model::ArcProgress(s.arcFrom, s.turns, s.judgedRadial));
        for (int i = 0; i <= span; ++i)
            for (const double d :
                 {radius - model::ArcBandMapUnits, radius, radius + model::ArcBandMapUnits}) {
                const double radial = s.arcFrom + s.turns * i;
                const model::MapPoint at = model::PointOnRadial(radial, d);
                // Heading along the arc: the compass less 180 is the screen's direction.
                const int heading = int(model::Round(std::fmod(radial + 90 * s.turns + 180, 360)));
                panel::SymbolPoint p[16];
                panel::ComputeSymbolPoints(int(model::Round(at.x)), int(model::Round(at.y)),
                                           heading, p);
                for (const panel::SymbolPoint& q : p) {
                    ASSERT_GT(q.x, 0) << "seed " << seed << " radial " << radial;
                    ASSERT_LT(q.x, GetMaxX()) << "seed " << seed << " radial " << radial;
                    ASSERT_GT(q.y, 0) << "seed " << seed << " radial " << radial;
                    ASSERT_LT(q.y, panel::mapFrameBottomY)
                        << "seed " << seed << " radial " << radial;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MapTest, ::testing::ValuesIn(Adapters), AdapterName);

} // namespace
