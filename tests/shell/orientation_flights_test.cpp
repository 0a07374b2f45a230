// "Where am I?" flown through the program: the flight keys drive the cross while the aircraft
// stands still, five rounds marked by a key script come out the same on every adapter, their
// log, record and link fly and judge again to the same rounds, and what the drill does not take
// leaves no trace.
#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "model/map_marks.h"
#include "model/orientation_start.h"
#include "model/state.h"
#include "panel/map_plot.h"
#include "platform/math/trig.h"
#include "shell/drill_run.h"
#include "shell/program.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using testing_support::Kind;
using testing_support::Lines;
using testing_support::ReadFile;
using testing_support::RunProgram;

namespace {

constexpr uint64_t Seed = 1;

using Files = testing_support::TempFiles;

// A mark token `off` degrees round from the round's radial and `further` map units out.
std::string MarkOff(const model::OrientationRound& at, double off, double further) {
    const double radial = model::BearingOf(at.x, at.y);
    const model::MapPoint p =
        model::PointOnRadial(radial + off, platform::math::Hypot(at.x, at.y) + further);
    return "mark:" + std::to_string(int(std::lround(p.x))) + "," +
           std::to_string(int(std::lround(p.y)));
}

// The five rounds marked by the pointer after some seconds each, the third 30 degrees off, each
// gone on from by Enter once the aircraft has been shown; then Esc.
std::string FiveRounds() {
    const model::OrientationRounds rounds = model::OrientationRoundsFor(Seed);
    std::string keys = "Enter";
    for (size_t i = 0; i < rounds.size(); ++i) {
        keys += " + + wait:" + std::to_string(300 + 100 * i) + " " +
                MarkOff(rounds[i], i == 2 ? 30 : 3, i == 4 ? -15 : 5) + " wait:150";
        if (i + 1 < rounds.size()) keys += " Enter";
    }
    return keys + " Esc";
}

struct Flown {
    testing_support::RunResult run;
    std::string log, record, link;
};

Flown Fly(const Files& f, const std::string& keys, const std::string& adapter = "vga",
          std::vector<std::string> more = {}) {
    more.insert(more.end(),
                {"--drill=orientation", "--seed=" + std::to_string(Seed), "--adapter=" + adapter,
                 "--keys=" + keys, "--trace=" + f("f.csv"), "--link=" + f("f.link")});
    Flown flown{RunProgram({}, more), "", "", ""};
    flown.log = ReadFile(f("f.csv"));
    flown.record = ReadFile(f("f.csv.drill"));
    flown.link = ReadFile(f("f.link"));
    return flown;
}

// The console's lines from the verdict's headline on.
std::vector<std::string> Verdict(const std::string& out) {
    std::vector<std::string> lines = Lines(out);
    size_t from = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with("Drill orientation")) from = i;
    return {lines.begin() + long(from), lines.end()};
}

TEST(OrientationFlight, TheFlightKeysDriveTheCrossWhileTheAircraftStandsStill) {
    shell::ChooseDrill(judging::DrillStartFor(Kind("orientation"), Seed));
    testing_support::StartFlying(9, "8 8 6 4 6 5 0 Enter wait:1 Esc");
    const model::OrientationRound first = model::OrientationRoundsFor(Seed)[0];
    EXPECT_TRUE(panel::mapSymbolHidden);
    for (unsigned long long pass = 1; pass <= 8; ++pass) {
        shell::RunPass();
        shell::JudgePass(pass);
        EXPECT_EQ(model::aircraftX, first.x);
        EXPECT_EQ(model::aircraftY, first.y);
        EXPECT_EQ(model::heading, first.heading);
        EXPECT_EQ(model::speed, 0);
        EXPECT_EQ(model::turnRate, 0);
    }
    // Pass 8 read Enter with the cross 5 map units east and 10 north of the station, where 5
    // and 0 left it: the mark is there.
    EXPECT_EQ(model::mapMarks, (model::MapMarks{.cross = true, .crossX = 5, .crossY = -10}));
    shell::RunPass();
    EXPECT_TRUE(model::mapMarks.reveal);
    EXPECT_EQ(model::mapMarks.markX, 5);
    EXPECT_EQ(model::mapMarks.markY, -10);
    EXPECT_EQ(model::mapMarks.aircraftX, first.x);
    shell::ChooseDrill(std::nullopt);
    panel::mapSymbolHidden = false;
}

TEST(OrientationFlight, FiveRoundsFromASeedAreTheSameOnEveryAdapter) {
    const Files f;
    const Flown vga = Fly(f, FiveRounds());
    ASSERT_EQ(vga.run.exitCode, 0) << vga.run.err;
    const std::vector<std::string> verdict = Verdict(vga.run.out);
    ASSERT_EQ(verdict.size(), 9u) << vga.run.out;
    EXPECT_EQ(verdict[0], "Drill orientation, seed 1: find the aircraft's position from the "
                          "instruments and mark it on the map, 5 rounds; standard VOR receiver");
    for (int i : {1, 2, 4, 5}) EXPECT_TRUE(verdict[size_t(i)].starts_with("  pass  round ")) << i;
    EXPECT_TRUE(verdict[3].starts_with("  fail  round 3: 001 radial, DME 0.32")) << verdict[3];
    EXPECT_EQ(verdict[7], "  pass  at least 4 of 5 rounds within limits    4 of 5");
    EXPECT_EQ(verdict[8], "Verdict: pass");
    // The aircraft stood still at each round's place, the OBS turned, the marks in the record.
    const model::OrientationRounds rounds = model::OrientationRoundsFor(Seed);
    size_t at = 0;
    for (const std::string& row : Lines(vga.log)) {
        if (row.starts_with("pass")) continue;
        char place[64];
        std::snprintf(place, sizeof place, ",%d,%d,", rounds[at].x, rounds[at].y);
        if (row.find(place) == std::string::npos && at + 1 < rounds.size()) ++at;
        std::snprintf(place, sizeof place, ",%d,%d,%d,0,0,", rounds[at].x, rounds[at].y,
                      rounds[at].heading);
        ASSERT_NE(row.find(place), std::string::npos) << row;
    }
    EXPECT_EQ(at, 4u);
    EXPECT_EQ(Lines(vga.record).size(), 2u + 5u);

    for (const char* adapter : {"ega", "hercules"}) {
        SCOPED_TRACE(adapter);
        const Flown other = Fly(f, FiveRounds(), adapter);
        EXPECT_EQ(Verdict(other.run.out), verdict);
        EXPECT_EQ(other.log, vga.log);
        EXPECT_EQ(other.record, vga.record);
    }
}

TEST(OrientationFlight, ItsLogRecordAndLinkJudgeAndShowItAgainAsFlown) {
    const Files f;
    const Flown flown = Fly(f, "Enter 6*8 2*3 wait:100 Enter wait:118 mark:10,10 wait:1 mark:0,0 " +
                                   MarkOff(model::OrientationRoundsFor(Seed)[1], -4, 8) +
                                   " wait:20 shot:" + f("flown.png") + " Esc");
    ASSERT_EQ(flown.run.exitCode, 0) << flown.run.err;
    // Round 1 marked by the cross the keys moved, round 2 by the pointer after going on.
    const std::vector<std::string> verdict = Verdict(flown.run.out);
    ASSERT_GE(verdict.size(), 3u);
    EXPECT_NE(verdict[1].find("round 1: 080 radial"), std::string::npos);
    EXPECT_NE(verdict[2].find("; 0:"), std::string::npos) << verdict[2]; // marked
    // The first mark fell within the second the aircraft is shown: it took nothing.
    const std::vector<std::string> record = Lines(flown.record);
    ASSERT_EQ(record.size(), 4u) << flown.record;
    EXPECT_TRUE(record[2].starts_with("mark,")) << record[2];
    EXPECT_TRUE(record[2].ends_with(",0,0")) << record[2];

    // The link flies it again to the same log and verdict, the log's replay to the same screen.
    const auto again = RunProgram({}, {"--replay=" + f("f.link"), "--trace=" + f("again.csv"),
                                       "--keys=End wait:2 shot:" + f("link.png")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadFile(f("again.csv")), flown.log);
    EXPECT_EQ(ReadFile(f("again.csv.drill")), flown.record);
    EXPECT_EQ(Verdict(again.out), verdict);
    const auto replay =
        RunProgram({}, {"--replay=" + f("f.csv"), "--keys=End wait:2 shot:" + f("log.png")});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(Verdict(replay.out), verdict);
    EXPECT_EQ(ReadFile(f("log.png")), ReadFile(f("flown.png")));
    EXPECT_EQ(ReadFile(f("link.png")), ReadFile(f("flown.png")));

    // The debrief: the verdict, and each round's place and mark in its table and its picture.
    const auto debrief = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {},
                                                    {f("f.csv"), "-o", f("debrief.svg")});
    ASSERT_EQ(debrief.exitCode, 0) << debrief.err;
    EXPECT_NE(debrief.out.find("   round 1 from pass 0 (0:00.0): the aircraft on the 080 radial "
                               "at DME 1.81, DI 335\n      marked at pass 112 (0:00.9) on the "),
              std::string::npos)
        << debrief.out;
    EXPECT_NE(debrief.out.find("   round 2 from pass "), std::string::npos);
    EXPECT_EQ(debrief.out.find("Repositioned"), std::string::npos);
    for (const std::string& line : verdict)
        EXPECT_NE(debrief.out.find(line + "\n"), std::string::npos) << line;
    const std::string picture = ReadFile(f("debrief.svg"));
    EXPECT_NE(picture.find("1: the aircraft"), std::string::npos);
    EXPECT_NE(picture.find("2: marked"), std::string::npos);
}

// A mark off the map (west of it, below its frame) and one on it in the second the aircraft is
// shown leave the flight as the poll they take without them.
TEST(OrientationFlight, MarksTheDrillDoesNotTakeLeaveNoTrace) {
    const Files f;
    const std::string round1 = MarkOff(model::OrientationRoundsFor(Seed)[0], 0, 0);
    const Flown waited = Fly(f, "Enter 8 wait:1 wait:10 " + round1 + " wait:5 wait:1 wait:200 Esc");
    for (const char* off : {"mark:-300,0", "mark:100,100"}) {
        SCOPED_TRACE(off);
        const Flown marked = Fly(f, "Enter 8 " + std::string(off) + " wait:10 " + round1 +
                                        " wait:5 mark:50,20 wait:200 Esc");
        ASSERT_EQ(marked.run.exitCode, 0) << marked.run.err;
        EXPECT_EQ(marked.log, waited.log);
        EXPECT_EQ(marked.record, waited.record);
        EXPECT_EQ(marked.link, waited.link);
        EXPECT_EQ(marked.run.out, waited.run.out);
    }
}

TEST(OrientationFlight, APlacingEndsItsGradingAndAWindIsRefused) {
    const Files f;
    const Flown placed = Fly(f, "Enter wait:10 place:100,-40,090 wait:10 Esc");
    ASSERT_EQ(placed.run.exitCode, 0) << placed.run.err;
    EXPECT_EQ(Verdict(placed.run.out).back(), "Verdict: repositioned: not graded");

    const Flown windy = Fly(f, "Esc", "vga", {"--wind=240/15"});
    EXPECT_EQ(windy.run.exitCode, 2);
    EXPECT_EQ(windy.run.err, "vantorel: --wind must be calm for --drill=orientation, whose "
                             "aircraft stands still; try 'vantorel --help'\n");
}

} // namespace
