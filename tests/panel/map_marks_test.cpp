// The drill's marks on the map: the pilot's cross, and the aircraft shown beside a mark with its
// errors, drawn and taken off again without a trace on every adapter.
#include "model/map_marks.h"
#include "panel/map_marks.h"
#include "panel_fixture.h"

namespace {

using model::MapMarks;

// Whether the outline's lines stand in the symbol's red: each line's middle lit (its ends,
// shared by two lines, XOR-drawn twice, are not).
bool SymbolShown(int x, int y, int heading) {
    panel::SymbolPoint p[16];
    panel::ComputeSymbolPoints(x, y, heading, p);
    int lit = 0;
    for (int i = 1; i < 16; ++i)
        lit += InkNear({(p[i - 1].x + p[i].x) / 2.0, (p[i - 1].y + p[i].y) / 2.0}, 12, 0);
    return lit >= 12;
}

class MapMarksTest : public PanelTest {
  protected:
    void SetUp() override {
        panel::mapSymbolHidden = true; // as the drill flies: the map shows no aircraft
        PanelTest::SetUp();
        model::aircraftStill = true;
    }
    void TearDown() override {
        panel::mapSymbolHidden = false;
        model::InitSimulation();
    }
    static void Show(const MapMarks& m) {
        model::mapMarks = m;
        panel::UpdateMapMarks();
    }
};

TEST_P(MapMarksTest, TheCrossStandsWhereTheKeysPutItInYellowAndMovesWithoutATrace) {
    const std::vector<uint8_t> before = Screen();
    for (const auto& at : {std::pair{120, -40}, {125, -40}}) {
        Show({.cross = true, .crossX = at.first, .crossY = at.second});
        const platform::ScreenPoint p = panel::PixelOfMapPoint({at.first, at.second});
        for (const auto& lit : {std::pair{-4, 0}, {4, 0}, {0, 0}, {0, -2}, {0, 2}})
            EXPECT_EQ(platform::PixelAt(p.x + lit.first, p.y + lit.second), Ink(14));
        EXPECT_EQ(platform::PixelAt(p.x + 1, p.y - 1), 0);
    }
    // Over the station and on the frame, at the corner of the map every adapter shows.
    Show({.cross = true, .crossX = 0, .crossY = 0});
    Show({.cross = true, .crossX = -107, .crossY = 70});
    Show({});
    EXPECT_EQ(DiffersOutside(Screen(), before), 0);
}

TEST_P(MapMarksTest, TheRevealShowsTheAircraftTheMarkAndTheErrorsAndGoesWithoutATrace) {
    const std::vector<uint8_t> before = Screen();
    Show({.cross = true, .crossX = 150, .crossY = -20});
    // The aircraft low in the map's west, over the errors' text at the foot of the map.
    const MapMarks reveal{.reveal = true,
                          .aircraftX = -60,
                          .aircraftY = 35,
                          .heading = 40,
                          .markX = 150,
                          .markY = -20,
                          .radialTenths = 1234,
                          .distanceHundredths = 87,
                          .passed = false};
    Show(reveal);
    const std::string text = "123.4 degrees, 0.87 DME off: fail";
    EXPECT_EQ(panel::MapMarksText(reveal), text);
    const int textY = panel::mapFrameBottomY - 10;
    EXPECT_LT(TextMisses(6, textY, text, 3), 20); // the symbol's lines cross some of it
    EXPECT_TRUE(SymbolShown(-60, 35, 40));
    const platform::ScreenPoint mark = panel::PixelOfMapPoint({150, -20});
    EXPECT_EQ(platform::PixelAt(mark.x - 4, mark.y), Ink(14));
    // The next round: the cross from the station, everything of the last one gone.
    Show({.cross = true});
    Show({});
    EXPECT_EQ(DiffersOutside(Screen(), before), 0);
}

TEST_P(MapMarksTest, AReplayThatShowsTheAircraftDrawsItOnceNotTwice) {
    panel::mapSymbolHidden = false;
    const std::vector<uint8_t> before = Screen();
    Show({.reveal = true, .aircraftX = 300, .aircraftY = -50, .heading = 0, .markX = 10});
    EXPECT_FALSE(SymbolShown(300, -50, 0));
    Show({});
    EXPECT_EQ(DiffersOutside(Screen(), before), 0);
}

INSTANTIATE_TEST_SUITE_P(Adapters, MapMarksTest, ::testing::ValuesIn(Adapters), AdapterName);

} // namespace
