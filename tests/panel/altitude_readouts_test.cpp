// The altitude, vertical speed and clock readouts: texts, their windows in the map's corner on
// each screen, what a rewrite leaves behind, and nothing at all without the vertical dimension.
#include "model/altitude.h"
#include "panel/altitude_readouts.h"
#include "panel_fixture.h"

namespace {

TEST(AltitudeReadoutText, FiveCharactersEachDashesBeyond) {
    const struct {
        double value;
        const char *altitude, *verticalSpeed;
    } cases[] = {{0, "    0", "    0"},       {1499.5, " 1500", "+1500"},
                 {-0.4, "    0", "    0"},    {-700, " -700", " -700"},
                 {2000, " 2000", "+2000"},    {99999.4, "99999", "-----"},
                 {99999.5, "-----", "-----"}, {-9999, "-9999", "-9999"},
                 {-10000, "-----", "-----"},  {1e300, "-----", "-----"}};
    for (const auto& c : cases) {
        EXPECT_EQ(panel::AltitudeText(c.value), c.altitude) << c.value;
        EXPECT_EQ(panel::VerticalSpeedText(c.value), c.verticalSpeed) << c.value;
    }
    const struct {
        uint64_t seconds;
        const char* text;
    } clocks[] = {{0, " 0:00"},    {59, " 0:59"},   {60, " 1:00"},        {605, "10:05"},
                  {5999, "99:59"}, {6000, "--:--"}, {UINT64_MAX, "--:--"}};
    for (const auto& c : clocks) EXPECT_EQ(panel::ClockText(c.seconds), c.text) << c.seconds;
}

// The three lines' windows, from the map frame's corner, as the pilot sees them on every screen.
struct ReadoutLine {
    int x1, y1, x2, y2;
    const char* label;
};
constexpr ReadoutLine Altitude{6, 7, 87, 16, "ALT"}, VerticalSpeed{6, 17, 87, 26, "V/S"},
    Clock{6, 27, 87, 36, "TIME"};

bool Shows(const ReadoutLine& l, std::string_view number) {
    return RegionHoldsOnly(l.x1, l.y1, l.x2, l.y2, {{8, l.y1 + 1, l.label}, {48, l.y1 + 1, number}},
                           3);
}

bool ShowsAll(std::string_view altitude, std::string_view verticalSpeed, std::string_view clock) {
    return Shows(Altitude, altitude) && Shows(VerticalSpeed, verticalSpeed) && Shows(Clock, clock);
}

void Pass() {
    PanelUpdates();
    panel::UpdateAltitudeReadouts();
}

class AltitudeReadoutTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        Pass();
        plain = Screen();
        model::StartAltitude(1500);
        Pass();
    }
    std::vector<uint8_t> plain;
};

TEST_P(AltitudeReadoutTest, TheFirstPassShowsAllThreeInTheCornerAndNothingElse) {
    EXPECT_TRUE(ShowsAll(" 1500", "    0", " 0:00"));
    EXPECT_EQ(DiffersOutside(plain, Screen(), Altitude.x1, Altitude.y1, Clock.x2, Clock.y2), 0);
    EXPECT_EQ(GetColor(), 14); // as the OBS readout left it
}

TEST_P(AltitudeReadoutTest, AFlightWithoutTheVerticalDimensionShowsNone) {
    model::InitSimulation();
    panel::ResetShownCopies();
    panel::SetUpPanel();
    panel::DrawInitialInstruments();
    Pass();
    EXPECT_TRUE(Screen() == plain);
    model::verticalSpeed = -500; // nothing a flight without it sets: still nothing shown
    const uint64_t version = platform::ScreenVersion();
    panel::UpdateAltitudeReadouts();
    EXPECT_EQ(platform::ScreenVersion(), version);
}

TEST_P(AltitudeReadoutTest, EachIsRewrittenExactlyWhenItsTextChanges) {
    const struct {
        double altitude, verticalSpeed;
        uint64_t clockSeconds;
        bool rewrites;
        const char *altitudeText, *verticalSpeedText, *clockText;
    } steps[] = {
        {1500.4, 0, 0, false, " 1500", "    0", " 0:00"},
        {1500.5, 0, 0, true, " 1501", "    0", " 0:00"},
        {1500.5, -700, 0, true, " 1501", " -700", " 0:00"},
        {1501.4999, -700, 0, false, " 1501", " -700", " 0:00"},
        {1500.5, -700, 1, true, " 1501", " -700", " 0:01"},
        {2.3, 100, 12 * 60 + 2, true, "    2", " +100", "12:02"},
        {0, 0, 12 * 60 + 2, true, "    0", "    0", "12:02"},
        {-0.5, 0, 12 * 60 + 2, true, "   -1", "    0", "12:02"},
    };
    for (const auto& s : steps) {
        model::altitude = s.altitude;
        model::verticalSpeed = s.verticalSpeed;
        model::clockSeconds = s.clockSeconds;
        const uint64_t version = platform::ScreenVersion();
        Pass();
        EXPECT_EQ(platform::ScreenVersion() != version, s.rewrites) << s.altitude;
        EXPECT_TRUE(ShowsAll(s.altitudeText, s.verticalSpeedText, s.clockText)) << s.altitude;
    }
}

// The map symbol flies over the corner as over any part of the screen: a rewrite under it
// leaves no mark once it has gone.
TEST_P(AltitudeReadoutTest, TheMapSymbolOverTheCornerLeavesNoMark) {
    const auto flyTo = [](double screenX, double screenY) {
        model::aircraftX = screenX - panel::mapCentreX;
        model::aircraftY = screenY - panel::mapCentreY;
        Pass();
    };
    flyTo(200, 120);
    model::altitude = 1234;
    Pass();
    const std::vector<uint8_t> clear = Screen();
    model::altitude = 1500;
    Pass();
    flyTo(45, 22);
    model::altitude = 1234;
    Pass(); // the symbol lifted off and put back over the new text
    EXPECT_FALSE(ShowsAll(" 1234", "    0", " 0:00"));
    flyTo(200, 120);
    EXPECT_TRUE(Screen() == clear);
}

// The corner lies inside the map frame, above the symbol over the station at any heading.
TEST_P(AltitudeReadoutTest, TheCornerIsClearOfTheAircraftOverTheStation) {
    EXPECT_LT(Clock.y2, panel::mapFrameBottomY);
    for (int h = 0; h < 360; ++h) {
        panel::SymbolPoint points[16];
        panel::ComputeSymbolPoints(0, 0, h, points);
        for (const panel::SymbolPoint& p : points) ASSERT_GT(p.y, Clock.y2) << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AltitudeReadoutTest, ::testing::ValuesIn(Adapters), AdapterName);

} // namespace
