// A flight as a link: what goes in comes out, a damaged link is refused whole, and the trainer
// writes a short one at the end of a flight.
#include "flightlog/flight_link.h"
#include "judging/drill_kinds.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>

using flightlog::FlightLink;
using flightlog::ReadLink;

using testing_support::Kind;

namespace {

FlightLink Sample() {
    FlightLink l;
    l.adapter = 'h';
    l.drill = Kind("station-passage");
    l.seed = 18446744073709551615u;
    l.wind = {270, 15};
    l.windHidden = true;
    l.receiver = model::VorReceiver::Standard;
    l.panel = {true, true};
    l.passRate = 100000;
    l.keys = {{1, '8'}, {2, 0}, {3, 61}, {40000, 200}, {40001, 'q'}, {1u << 30, 27}};
    return l;
}

bool Same(const FlightLink& a, const FlightLink& b) {
    if (a.keys.size() != b.keys.size()) return false;
    for (size_t i = 0; i < a.keys.size(); ++i)
        if (a.keys[i].pass != b.keys[i].pass || a.keys[i].code != b.keys[i].code) return false;
    if (a.placements.size() != b.placements.size()) return false;
    for (size_t i = 0; i < a.placements.size(); ++i)
        if (a.placements[i].pass != b.placements[i].pass ||
            !(a.placements[i].placement == b.placements[i].placement))
            return false;
    return a.marks == b.marks && a.adapter == b.adapter && a.drill == b.drill && a.seed == b.seed &&
           a.wind.from == b.wind.from && a.wind.knots == b.wind.knots &&
           a.windHidden == b.windHidden && a.receiver == b.receiver && a.panel == b.panel &&
           a.passRate == b.passRate && a.hood == b.hood;
}

// Under the hood, with the instructor's placings: at both ends of the map units, with and
// without a heading, two in passes one after the other and one in the pass of the Esc.
FlightLink Placed() {
    FlightLink l = Sample();
    l.hood = true;
    l.placements = {{1, {0, 0, std::nullopt}},
                    {2, {-32767, 32767, 359}},
                    {40000, {-5, 7, 0}},
                    {1u << 30, {120, -40, 90}}};
    return l;
}

// With the pilot's marks by the pointer too, at both ends of the map units, one in the pass of
// a placing and one in the pass of the Esc.
FlightLink Marked() {
    FlightLink l = Placed();
    l.marks = {{2, 0, 0}, {3, 32767, -32767}, {1u << 30, -64, 25}};
    return l;
}

} // namespace

TEST(FlightLink, ReadsBackWhatWasWrittenFromTheAddressTheFragmentOrItsRest) {
    // A free flight in a hidden wind keeps the seed the wind was drawn from.
    FlightLink free = Sample();
    free.drill.reset();
    free.seed = 844607;
    free.panel = {false, true};
    FlightLink back;
    std::string error;
    ASSERT_TRUE(ReadLink(flightlog::LinkFragment(free), back, error)) << error;
    EXPECT_TRUE(Same(back, free));

    const std::string fragment = flightlog::LinkFragment(Sample());
    ASSERT_EQ(fragment.rfind("#flight=1.", 0), 0u) << fragment;
    for (const std::string& text :
         {fragment, "https://example.org/v/?adapter=ega" + fragment, fragment.substr(1)}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(flightlog::IsLink(text));
        FlightLink back;
        std::string error;
        ASSERT_TRUE(ReadLink(text, back, error)) << error;
        EXPECT_TRUE(Same(back, Sample()));
    }
    EXPECT_FALSE(flightlog::IsLink("flights/today.csv"));

    ASSERT_TRUE(ReadLink(flightlog::LinkFragment(Placed()), back, error)) << error;
    EXPECT_TRUE(Same(back, Placed()));
    ASSERT_TRUE(ReadLink(flightlog::LinkFragment(Marked()), back, error)) << error;
    EXPECT_TRUE(Same(back, Marked()));
}

// A flight without the hood and placings has the link it had before them (made by the trainer
// of before), and such a link reads as a flight with the aircraft on the map.
TEST(FlightLink, AFlightWithoutTheHoodOrPlacingsHasTheLinkItHadBefore) {
    FlightLink l;
    l.adapter = 'e';
    l.drill = Kind("hold");
    l.seed = 3;
    l.wind = {200, 15};
    l.receiver = model::VorReceiver::Standard;
    l.keys = {{1, '8'}, {40, '6'}, {41, '5'}, {500, 27}};
    const std::string before = "#flight=1.AWUFA8gBDwF4BADjBASqOTbtXRw";
    EXPECT_EQ(flightlog::LinkFragment(l), before);
    FlightLink back;
    std::string error;
    ASSERT_TRUE(ReadLink(before, back, error)) << error;
    EXPECT_TRUE(Same(back, l));
}

TEST(FlightLink, ALinkOfBeforePanelsShowsTheClassicPanel) {
    // Enter, 8, three passes, Esc on VGA: as the trainer wrote it before it had other panels.
    FlightLink l;
    std::string error;
    ASSERT_TRUE(ReadLink("#flight=1.AXYA6AIAAHgCADqhMff9", l, error)) << error;
    EXPECT_EQ(l.panel, platform::PanelChoice{});
    EXPECT_EQ(l.keys.size(), 2u);
}

TEST(FlightLink, RefusesADamagedLinkOneOfAnotherFormatAndOneWithoutAWholeFlight) {
    const std::string good = flightlog::LinkFragment(Sample());
    std::string flipped = good;
    flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
    FlightLink endless = Sample(), early = Sample(), none = Sample();
    endless.keys.back().code = '5';
    early.keys[1].code = 27;
    none.keys.clear();
    // Placings after the Esc, two in one pass, or beyond
    // what a placing holds.
    FlightLink late = Placed(), twice = Placed(), far = Placed(), turned = Placed();
    late.placements.back().pass += 1;
    twice.placements[3].pass = twice.placements[2].pass;
    far.placements[0].placement.x = 32769;
    turned.placements[0].placement.heading = 360;
    FlightLink lateMark = Marked(), twiceMarked = Marked(), farMark = Marked();
    lateMark.marks.back().pass += 1;
    twiceMarked.marks[1].pass = twiceMarked.marks[0].pass;
    farMark.marks[2].y = -32769;
    const struct {
        std::string text, error;
    } cases[] = {
        {flipped, "the link is damaged: its check does not match (copy it again, whole)"},
        {good.substr(0, good.size() - 3),
         "the link is damaged: its check does not match (copy it again, whole)"},
        {"#flight=1.AQ", "the link is damaged: it is cut short"},
        {good.substr(0, 12) + "!" + good.substr(13),
         "the link is damaged: it holds characters no link has"},
        {"#flight=2." + good.substr(10),
         "the link comes from another version of Vantorel: it is of format 2, this version "
         "reads format 1"},
        {"#flight=" + good.substr(10), "the link is damaged: its format number is missing"},
        {flightlog::LinkFragment(endless), "the link is damaged: its flight has no end (no Esc)"},
        {flightlog::LinkFragment(early),
         "the link is damaged: its flight ends before its last key"},
        {flightlog::LinkFragment(none), "the link is damaged: its keys are cut short"},
        {flightlog::LinkFragment(late), "the link is damaged: its placings go on after its flight"},
        {flightlog::LinkFragment(twice), "the link is damaged: its placings are out of order"},
        {flightlog::LinkFragment(far), "the link is damaged: its placings are out of range"},
        {flightlog::LinkFragment(turned), "the link is damaged: its placings are out of range"},
        {flightlog::LinkFragment(lateMark),
         "the link is damaged: its marks go on after its flight"},
        {flightlog::LinkFragment(twiceMarked), "the link is damaged: its marks are out of order"},
        {flightlog::LinkFragment(farMark), "the link is damaged: its marks are out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FlightLink l;
        std::string error;
        EXPECT_FALSE(ReadLink(c.text, l, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(FlightLink, TheTrainerWritesALinkOfUnderAKilobyteForTenMinutesAndTwoHundredKeys) {
    const std::string dir = testing_support::TempDir();
    // 200 keys over 72000 passes (ten minutes at 120 a second), the last of them Esc.
    std::string keys = "Enter";
    for (int i = 0; i < 199; ++i) keys += std::string(" ") + "8264+-50 "[i % 8] + " wait:359";
    keys += " wait:359 Esc";
    const auto run =
        testing_support::RunProgram({}, {"--keys=" + keys, "--link=" + dir + "/f.link",
                                         "--drill=vor-inbound", "--seed=18446744073709551615"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string link = testing_support::ReadFile(dir + "/f.link");
    ASSERT_EQ(link.back(), '\n');
    FlightLink read;
    std::string error;
    ASSERT_TRUE(ReadLink(link, read, error)) << error;
    EXPECT_EQ(read.keys.size(), 200u);
    EXPECT_EQ(read.keys.back().pass, 72000u);
    EXPECT_LT(("https://vantorel.example.org/trainer/index.html" + link).size() - 1, 1024u);

    // No flight, no link: Esc on the title page leaves the file empty.
    const auto none = testing_support::RunProgram({}, {"--keys=Esc", "--link=" + dir + "/n.link"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(testing_support::ReadFile(dir + "/n.link"), "");
}
