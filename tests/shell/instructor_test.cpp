// The instructor's controls: the hand on the map (a key script's place:X,Y,HEADING here; the
// window's pointer in tests/platform/window_pointer_test.cpp) and the pace key. A placing is a
// row of the log whose position jumps, carried by the link and shown by both replays as flown;
// in a drill it ends the grading, and the trainer, its replays and the debrief say so alike.
// What places nothing leaves no trace, and the pace changes nothing in the log.
#include "judging/drill_kinds.h"
#include "judging/drill_progress.h"
#include "judging/drill_text.h"
#include "model/state.h"
#include "platform/math/trig.h"
#include "platform/system.h"
#include "shell/drill_run.h"
#include "shell/flight_keys.h"
#include "shell/program.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using testing_support::Lines;
using testing_support::ReadFile;
using testing_support::RunProgram;

using testing_support::Kind;

namespace {

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (size_t end; (end = row.find(',', at)) != std::string::npos; at = end + 1)
        fields.push_back(row.substr(at, end - at));
    fields.push_back(row.substr(at));
    return fields;
}

using Files = testing_support::TempFiles;

TEST(Hand, APlacingIsARowWhoseFlightJumpsAndBothReplaysShowItAsFlown) {
    const Files f;
    // Passes 1 to 4 thrust, 105 and 206 the placings, 207 a turn, 308 the Esc.
    const std::string keys = "Enter 8*4 wait:100 place:-90,-60,045 wait:100 shot:" + f("a.png") +
                             " place:200,40,180 6 wait:100 Esc";
    const auto flight = RunProgram({}, {"--keys=" + keys, "--trace=" + f("f.csv"),
                                        "--link=" + f("f.link"), "--screenshot=" + f("end.png")});
    ASSERT_EQ(flight.exitCode, 0) << flight.err;
    const std::vector<std::string> rows = Lines(ReadFile(f("f.csv")));
    ASSERT_EQ(rows.size(), 310u);
    // Placed before the pass's flight step: its distance and radial are the new place's, its
    // position one step on from it, on the heading set (compass 045, the screen's 225).
    const std::vector<std::string> placed = Fields(rows[106]);
    EXPECT_EQ(placed[0], "105");
    EXPECT_EQ(placed[1], "");
    EXPECT_NEAR(std::stod(placed[2]), -90 + 0.04 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(std::stod(placed[3]), -60 - 0.04 * std::sqrt(0.5), 1e-9);
    EXPECT_EQ(placed[4], "225");
    EXPECT_NEAR(std::stod(placed[7]), platform::math::Hypot(90, 60), 1e-9);
    EXPECT_EQ(Fields(rows[207])[4], "0");
    EXPECT_NEAR(std::stod(Fields(rows[207])[3]), 40.04, 1e-9);

    // The link flies it again to the same log; both replays show the flight's screens.
    const std::string link = ReadFile(f("f.link"));
    const auto again = RunProgram({}, {"--replay=" + f("f.link"), "--trace=" + f("again.csv")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(ReadFile(f("again.csv")) == ReadFile(f("f.csv")));
    for (const std::string& source : {f("f.csv"), f("f.link")}) {
        for (const auto& [watch, shot] : {std::pair{"wait:205", "a.png"}, {"End", "end.png"}}) {
            SCOPED_TRACE(source + " " + watch);
            const auto replay =
                RunProgram({}, {"--replay=" + source, std::string("--keys=") + watch,
                                "--screenshot=" + f("replay.png")});
            ASSERT_EQ(replay.exitCode, 0) << replay.err;
            EXPECT_TRUE(ReadFile(f("replay.png")) == ReadFile(f(shot)));
        }
    }
    // The debrief tells the placings and does not fly them.
    const auto debrief = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {f("f.csv")});
    EXPECT_NE(debrief.out.find("Repositioned by the instructor at pass 105 (0:00.8), pass 206 "
                               "(0:01.7)\n"),
              std::string::npos)
        << debrief.out;
}

// A placing off the map, a mark (which no flight takes) or one that would not move the aircraft
// is the pass of a key script's wait, nothing more.
TEST(Hand, WhatPlacesNothingLeavesNoTraceInTheLog) {
    const Files f;
    const auto log = [&](const std::string& token, const std::string& adapter) {
        const auto r = RunProgram({}, {"--adapter=" + adapter,
                                       "--keys=Enter wait:5 " + token + " 8*3 wait:50 Esc",
                                       "--trace=" + f("log.csv")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(f("log.csv"));
    };
    const struct {
        const char* adapter;
        std::vector<const char*> tokens;
    } cases[] = {
        {"vga",
         {"place:1000,0,90", "place:-200,0,90", "place:0,-200,90", "place:0,97,90", "mark:10,10",
          "place:50,0,090", "place:-107,0,90", "place:0,-159,90", "place:532,0,90"}},
        {"hercules", {"place:1000,0,90", "place:-200,0,90", "place:0,-200,90", "place:0,97,90"}},
    };
    for (const auto& c : cases) {
        const std::string none = log("wait:1", c.adapter);
        for (const char* token : c.tokens) {
            SCOPED_TRACE(std::string(c.adapter) + " " + token);
            EXPECT_TRUE(log(token, c.adapter) == none);
        }
    }
    // On the title page, before the flight had a use for it.
    const auto titled = [&](const std::string& first) {
        const auto r = RunProgram(
            {}, {"--keys=" + first + " Enter 8*3 wait:50 Esc", "--trace=" + f("log.csv")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(f("log.csv"));
    };
    EXPECT_TRUE(titled("place:10,10,90") == titled("wait:1"));
    // Just inside VGA's frame, at its corners: on the map.
    for (const char* token : {"place:-106,-158,90", "place:531,95,90"})
        EXPECT_FALSE(log(token, "vga") == log("wait:1", "vga")) << token;
}

TEST(Hand, APlacingInADrillEndsItsGradingAndTheTrainerTheReplaysAndTheDebriefSaySo) {
    const Files f;
    const auto flight = RunProgram({}, {"--drill=vor-outbound", "--seed=1",
                                        "--keys=Enter 6 wait:400 place:0,-60,090 wait:400 Esc",
                                        "--trace=" + f("f.csv"), "--link=" + f("f.link"),
                                        "--logbook=" + f("logbook.csv")});
    ASSERT_EQ(flight.exitCode, 0) << flight.err;
    // Nothing graded, nothing for the logbook.
    EXPECT_NE(flight.out.find("\nThis flight is not in the logbook: it was not graded\n"),
              std::string::npos);
    EXPECT_EQ(ReadFile(f("logbook.csv")), "");
    const std::vector<std::string> verdict = {
        "Drill vor-outbound, seed 1: intercept the 110 radial outbound",
        "Verdict: repositioned: not graded"};
    const auto last = [](const std::string& out) {
        const std::vector<std::string> lines = Lines(out);
        return std::vector<std::string>(lines.end() - 2, lines.end());
    };
    EXPECT_EQ(last(flight.out.substr(0, flight.out.rfind("This flight"))), verdict);
    for (const std::string& source : {f("f.csv"), f("f.link")}) {
        const auto replay = RunProgram({}, {"--replay=" + source, "--keys=End"});
        EXPECT_EQ(last(replay.out), verdict) << source;
    }
    const auto debrief = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {f("f.csv")});
    EXPECT_EQ(last(debrief.out), verdict);
    EXPECT_NE(debrief.out.find("Repositioned by the instructor at pass 402"), std::string::npos)
        << debrief.out;

    // Beside the screen, from the placing on.
    shell::ChooseDrill(judging::DrillStartFor(Kind("vor-outbound"), 1));
    testing_support::StartFlying(9, "wait:10 place:0,-60,090 wait:10 Esc");
    for (unsigned long long pass = 1; !model::quitRequested; ++pass) {
        shell::RunPass();
        shell::JudgePass(pass);
        const bool after = pass >= 11;
        EXPECT_EQ(platform::StatusLines() == std::vector<std::string>{"repositioned: not graded"},
                  after)
            << pass;
    }
    shell::ChooseDrill(std::nullopt);
}

// Tab is the instructor's: the passes read the pilot's keys as if it were not there, and the
// pace only says how fast they come.
TEST(Pace, TabChangesNothingInTheLogOrTheLink) {
    const Files f;
    const auto fly = [&](const std::string& keys) {
        const auto r =
            RunProgram({}, {"--keys=" + keys, "--trace=" + f("log.csv"), "--link=" + f("f.link")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(f("log.csv")) + ReadFile(f("f.link"));
    };
    EXPECT_TRUE(fly("Enter 8 Tab 6 Tab Tab wait:50 Tab 4 place:10,10,90 wait:20 Tab Esc") ==
                fly("Enter 8 6 wait:50 4 place:10,10,90 wait:20 Esc"));
}

TEST(Pace, TabCyclesTwiceFourTimesAndBackAndSaysSoWhereThePassesKeepAClock) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const platform::Video video : {platform::Video::Window, platform::Video::Headless}) {
        platform::Settings s;
        s.video = video;
        platform::Initialise(s);
        shell::ResetPace();
        std::vector<std::string> said;
        for (int i = 0; i < 4; ++i) {
            shell::CyclePace();
            said.push_back(platform::StatusLines().empty() ? "" : platform::StatusLines()[0]);
        }
        const std::vector<std::string> expected =
            video == platform::Video::Window
                ? std::vector<std::string>{"pace \u00d72", "pace \u00d74", "", "pace \u00d72"}
                : std::vector<std::string>{"", "", "", ""};
        EXPECT_EQ(said, expected);
    }
}

} // namespace
