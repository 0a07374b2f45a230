// The DME and OBS readouts: texts, windows, and what a rewrite leaves behind.
#include "panel_fixture.h"

namespace {

TEST(ReadoutText, DmeInTenthsThenWholeUnitsThenDashes) {
    // From 1000 tenths on, the value rounds half up to whole units, so 1004 gives 100 and 1005
    // gives 101. 99995 would round to the five-digit 10000, so the dashes start there. INT64_MAX
    // checks that the rounding does not overflow on the way.
    const struct {
        int64_t tenths;
        const char* text;
    } cases[] = {{0, "0.0"},      {3, "0.3"},         {125, "12.5"}, {999, "99.9"},
                 {1000, "100"},   {1004, "100"},      {1005, "101"}, {99994, "9999"},
                 {99995, "----"}, {INT64_MAX, "----"}};
    for (const auto& c : cases) EXPECT_EQ(panel::DmeText(c.tenths), c.text) << c.tenths;
}

TEST(ReadoutText, ObsRightAlignedInThree) {
    EXPECT_EQ(panel::ObsText(2), "  2");
    EXPECT_EQ(panel::ObsText(90), " 90");
    EXPECT_EQ(panel::ObsText(360), "360");
}

// Inside this namespace the name hides the fixture's Place, which is a point in doubles. This one
// holds a window's corners, both included, and the top-left corners of the number and of the label
// under it, in absolute screen pixels.
struct Place {
    int x1, y1, x2, y2, numberX, numberY, labelX, labelY;
};

Place DmePlace(char code) {
    // Texts start 12 pixels left of the centre, so three characters are centred on it and four end
    // at cx + 19, still inside the window. In the default case the label's last row is cy + 47,
    // below the window's cy + 45; RegionHoldsOnly widens its rectangle to take that in.
    const int cx = panel::diCentreX, cy = panel::diCentreY;
    switch (code) {
    case 'v': return {cx - 20, cy + 30, cx + 20, cy + 60, cx - 12, cy + 40, cx - 12, cy + 50};
    case 'h': return {cx - 20, cy + 30, cx + 20, cy + 50, cx - 12, cy + 30, cx - 12, cy + 40};
    default: return {cx - 20, cy + 30, cx + 20, cy + 45, cx - 12, cy + 30, cx - 12, cy + 40};
    }
}

Place ObsPlace(char code) {
    const int cx = panel::vorCentreX, cy = panel::vorCentreY;
    if (code == 'e')
        return {cx + 30, cy + 10, cx + 60, cy + 30, cx + 30, cy + 10, cx + 30, cy + 20};
    return {cx + 30, cy + 20, cx + 70, cy + 40, cx + 30, cy + 20, cx + 30, cy + 30};
}

bool Shows(const Place& p, std::string_view number, std::string_view label) {
    // A stray pixel fails this too, such as a digit left from a longer number or a needle crossing
    // the window.
    return RegionHoldsOnly(p.x1, p.y1, p.x2, p.y2,
                           {{p.numberX, p.numberY, number}, {p.labelX, p.labelY, label}}, 3);
}

class ReadoutTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        panel::UpdateDmeReadout();
        panel::UpdateObsReadout();
        dme = DmePlace(GetParam().code);
        obs = ObsPlace(GetParam().code);
    }
    void Fly(double distance) {
        model::distance = distance;
        panel::UpdateDmeReadout();
    }
    Place dme, obs;
};

TEST_P(ReadoutTest, FirstPassShowsBothInTheirWindows) {
    EXPECT_EQ(panel::shownDistance, 3);
    EXPECT_TRUE(Shows(dme, "0.3", "DME"));
    EXPECT_TRUE(Shows(obs, " 90", "OBS"));
    EXPECT_EQ(GetColor(), 14);
}

TEST_P(ReadoutTest, DmeRewritesExactlyWhenItsTextChanges) {
    // A tenth is 20 units of distance, rounded half up: 49.9 / 20 = 2.495 gives 0.2 and 50 / 20 =
    // 2.5 gives 0.3. So going from 30 to 49.9 must not touch the screen.
    const struct {
        double distance;
        bool rewrites;
        const char* text;
    } steps[] = {{30, true, "0.2"},  {49.9, false, "0.2"}, {50, true, "0.3"},
                 {9.9, true, "0.0"}, {2492, true, "12.5"}, {30, true, "0.2"}};
    for (const auto& s : steps) {
        const uint64_t version = platform::ScreenVersion();
        Fly(s.distance);
        EXPECT_EQ(platform::ScreenVersion() != version, s.rewrites) << s.distance;
        EXPECT_TRUE(Shows(dme, s.text, "DME")) << s.distance; // no digit of a longer one left
    }
}

TEST_P(ReadoutTest, LongDistancesStayInsideTheWindow) {
    const std::vector<uint8_t> start = Screen();
    const struct {
        double distance;
        const char* text;
    } steps[] = {{19989, "99.9"},   {19990, "100"},    {200000, "1000"},
                 {1999880, "9999"}, {1999900, "----"}, {1e15, "----"}};
    for (const auto& s : steps) {
        Fly(s.distance);
        EXPECT_TRUE(Shows(dme, s.text, "DME")) << s.distance;
        EXPECT_EQ(DiffersOutside(start, Screen(), dme.x1, dme.y1, dme.x2, dme.y2), 0);
    }
    // A distance of 50 reads 0.3, the text of the first pass, so now the whole screen must match,
    // the window included.
    Fly(50);
    EXPECT_EQ(Screen(), start);
}

TEST_P(ReadoutTest, ObsRewrittenOnAnyChange) {
    for (double course : {2.0, 360.0, 2.0}) {
        model::obsCourse = course;
        panel::UpdateObsReadout();
        EXPECT_TRUE(Shows(obs, panel::ObsText(course), "OBS")) << course;
    }
    const uint64_t version = platform::ScreenVersion();
    panel::UpdateObsReadout();
    EXPECT_EQ(platform::ScreenVersion(), version);
}

TEST_P(ReadoutTest, ObsChangeLeavesTheCrossingNeedleWhole) {
    const int n = DeflectionCrossing(obs.x1, obs.y1, obs.x2, obs.y2);
    ASSERT_NE(n, 0);
    model::cdiDeflection = n;
    panel::UpdateVorDisplay();
    // Without needle pixels in the window the rest of the test would prove nothing.
    ASSERT_FALSE(Shows(obs, " 90", "OBS"));
    const std::vector<uint8_t> crossed = Screen();
    model::obsCourse = 2;
    panel::UpdateObsReadout();
    EXPECT_EQ(DiffersOutside(crossed, Screen(), obs.x1, obs.y1, obs.x2, obs.y2), 0);
    model::obsCourse = 90;
    panel::UpdateObsReadout();
    EXPECT_EQ(Screen(), crossed);
    // Back at 1620 the needle must take its pixels out of the window with it, although the text
    // there was rewritten twice meanwhile.
    model::cdiDeflection = 1620;
    panel::UpdateVorDisplay();
    EXPECT_TRUE(Shows(obs, " 90", "OBS"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadoutTest, ::testing::ValuesIn(Adapters), AdapterName);

} // namespace
