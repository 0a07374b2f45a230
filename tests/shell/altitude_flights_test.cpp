// Flights with the vertical dimension, from an approach's start: their log, its replay, their
// link; from a stand-in (another drill's start given an altitude), their debrief and a flight
// into the ground; and the keys that set the vertical speed, which change nothing in a flight
// without it.
#include "flightlog/flight_link.h"
#include "flightlog/log_reader.h"
#include "judging/drill_kinds.h"
#include "model/altitude.h"
#include "model/drill.h"
#include "model/state.h"
#include "platform/system.h"
#include "shell/drill_run.h"
#include "shell/flight_log.h"
#include "shell/program.h"
#include "shell/replay_tape.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using testing_support::ReadFile;
using testing_support::RunProgram;

using testing_support::Kind;

namespace {

struct Machine {
    int16_t driver;
    const char* name;
};
constexpr Machine Machines[] = {{9, "vga"}, {3, "ega"}, {7, "hercules"}};

// An approach's own start: vectors to its final course at its FAF altitude, 1400 ft.
model::DrillStart ApproachOne() {
    return judging::DrillStartFor(Kind("vor-approach"), 1);
}

model::DrillStart StandIn(double feet) {
    model::DrillStart s = judging::DrillStartFor(Kind("vor-outbound"), 1);
    s.altitude = feet;
    return s;
}

// A scratch folder, removed with what the test left in it.
struct Scratch {
    const std::string dir = testing_support::TempDir();
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string operator/(const std::string& name) const { return dir + "/" + name; }
};

// Flies the script in this process from a start, its log at `log` and its last screen at
// `screenshot`; the exit code.
int Fly(const model::DrillStart& start, int16_t driver, const std::string& script,
        const std::string& log, const std::string& screenshot = "") {
    shell::ChooseDrill(start);
    shell::ChooseConditions({});
    std::string error;
    EXPECT_TRUE(shell::OpenFlightLog(log, error)) << error;
    const auto keys = platform::ParseKeyScript(script, error);
    EXPECT_TRUE(keys) << error;
    platform::Settings s;
    s.video = platform::Video::Headless;
    s.adapter = driver;
    s.keys = keys.value_or(std::vector<platform::ScriptItem>{});
    s.screenshotPath = screenshot;
    // The closing notice and the stand-in drill's verdict: kept out of the test's output.
    std::fflush(stdout);
    const int console = dup(1), devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    const int code = shell::RunProgram(s);
    std::fflush(stdout);
    dup2(console, 1);
    close(devNull);
    close(console);
    shell::ChooseDrill(std::nullopt);
    return code;
}

std::vector<flightlog::LogRow> Rows(const std::string& path) {
    std::vector<flightlog::LogRow> rows;
    std::string error;
    EXPECT_TRUE(flightlog::ReadLogFile(
        path, [&](const flightlog::LogRow& r) { rows.push_back(r); }, error))
        << error;
    return rows;
}

std::vector<uint8_t> Pixels(const std::string& path) {
    testing_support::PngImage image;
    EXPECT_TRUE(testing_support::ReadPng(path, image)) << path;
    return image.pixels;
}

// A descent from pass 1 (-500 ft/min from pass 5), a shot after pass 21, a level-off at pass
// 246, a climb from pass 247 (+300 from 249), a shot after pass 449 and Esc at pass 450.
const char* const Approach =
    "Enter 3*5 wait:16 shot:@/21.png wait:224 7 9*3 wait:200 shot:@/449.png Esc";

std::string InScratch(std::string script, const Scratch& scratch) {
    for (size_t at; (at = script.find('@')) != std::string::npos;)
        script.replace(at, 1, scratch.dir);
    return script;
}

class AltitudeFlight : public ::testing::TestWithParam<Machine> {};

} // namespace

// The log holds the two columns last, every pass's altitude moved by its vertical speed; its
// replay, with no drill beside it, shows the flight's own screens, readouts included, however
// it gets to the pass.
TEST_P(AltitudeFlight, LogsItsAltitudeAndItsLogReplaysWithTheReadouts) {
    const Scratch scratch;
    ASSERT_EQ(Fly(ApproachOne(), GetParam().driver, InScratch(Approach, scratch), scratch / "f.csv",
                  scratch / "450.png"),
              0);

    const std::string log = ReadFile(scratch / "f.csv");
    EXPECT_EQ(log.substr(0, log.find('\n') + 1), flightlog::AltitudeHeaderLine);
    const std::vector<flightlog::LogRow> rows = Rows(scratch / "f.csv");
    ASSERT_EQ(rows.size(), 451u);
    EXPECT_EQ(rows[0].altitude, 1400);
    for (size_t p = 1; p < rows.size(); ++p) {
        ASSERT_TRUE(rows[p].altitudeLogged);
        ASSERT_EQ(rows[p].altitude, rows[p - 1].altitude + rows[p].verticalSpeed / 7200) << p;
    }
    const struct {
        size_t pass;
        double verticalSpeed;
    } speeds[] = {{1, -100}, {5, -500}, {245, -500}, {246, 0}, {249, 300}, {450, 300}};
    for (const auto& s : speeds) EXPECT_EQ(rows[s.pass].verticalSpeed, s.verticalSpeed) << s.pass;

    const struct {
        const char* keys;
        const char* shot;
    } watches[] = {{"wait:21", "21.png"},
                   {"wait:449", "449.png"},
                   {"wait:300 Home wait:20", "21.png"},
                   {"End", "450.png"},
                   {"End Home wait:448", "449.png"}};
    for (const auto& w : watches) {
        SCOPED_TRACE(w.keys);
        const auto replay = RunProgram(
            {}, {"--replay=" + scratch / "f.csv", std::string("--adapter=") + GetParam().name,
                 std::string("--keys=") + w.keys, "--screenshot=" + scratch / "replay.png"});
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_TRUE(Pixels(scratch / "replay.png") == Pixels(scratch / w.shot));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AltitudeFlight, ::testing::ValuesIn(Machines),
                         [](const auto& info) { return std::string(info.param.name); });

// A link carries the flight's keys, 9, 3 and 7 among them; flown again from the same start it
// gives the flight's log byte for byte.
TEST(AltitudeLink, FlownAgainGivesTheFlightsLog) {
    const Scratch scratch;
    ASSERT_EQ(Fly(ApproachOne(), 3, InScratch(Approach, scratch), scratch / "f.csv"), 0);
    flightlog::FlightLink link;
    link.adapter = 'e';
    link.drill = Kind("vor-approach");
    link.seed = 1;
    for (const flightlog::LogRow& r : Rows(scratch / "f.csv"))
        if (r.key >= 0) link.keys.push_back({r.pass, uint8_t(r.key)});
    flightlog::FlightLink back;
    std::string error;
    ASSERT_TRUE(flightlog::ReadLink(flightlog::LinkFragment(link), back, error)) << error;

    shell::ChooseDrill(ApproachOne()); // what the link's kind and seed give
    testing_support::StartFlying(3, "Esc");
    ASSERT_TRUE(shell::OpenFlightLog(scratch / "again.csv", error)) << error;
    shell::ReplayTape tape;
    shell::FlyLinkTape(back, tape);
    shell::CloseFlightLog();
    shell::ChooseDrill(std::nullopt);
    EXPECT_EQ(ReadFile(scratch / "again.csv"), ReadFile(scratch / "f.csv"));
    // The tape keeps the altitude the readout shows, from the first pass that shows it.
    const size_t last = tape.Stretches() - 1;
    tape.Restore(last);
    EXPECT_EQ(model::altitude, Rows(scratch / "f.csv")[tape.FirstPassOf(last)].altitude);
}

// The ground ends no flight: the aircraft stays at 0 ft with the flag set, and flies on to Esc.
TEST(AltitudeFlightIntoTheGround, FliesOnAtZeroWithTheGroundReported) {
    const Scratch scratch;
    ASSERT_EQ(Fly(StandIn(40), 9, "Enter 3*20 wait:300 Esc", scratch / "f.csv"), 0);
    EXPECT_TRUE(model::groundReached);
    const std::vector<flightlog::LogRow> rows = Rows(scratch / "f.csv");
    size_t reached = 0;
    while (reached < rows.size() && rows[reached].altitude > 0) ++reached;
    ASSERT_LT(reached, rows.size());
    EXPECT_GT(reached, 20u);
    for (size_t p = reached; p < rows.size(); ++p) ASSERT_EQ(rows[p].altitude, 0) << p;
    EXPECT_EQ(rows.size(), 322u);
}

// The debrief takes a log with altitude as it takes the same log without those columns.
TEST(AltitudeDebrief, JudgesALogWithAltitudeAsTheSameLogWithout) {
    const Scratch scratch;
    ASSERT_EQ(Fly(StandIn(1500), 9, InScratch(Approach, scratch), scratch / "f.csv"), 0);
    std::string plain;
    std::ifstream in(scratch / "f.csv");
    for (std::string line; std::getline(in, line);)
        plain += line.substr(0, line.rfind(',', line.rfind(',') - 1)) + "\n";
    ASSERT_EQ(plain.substr(0, flightlog::HeaderLine.size()), flightlog::HeaderLine);
    std::string svg[2];
    for (int i = 0; i < 2; ++i) {
        if (i) std::ofstream(scratch / "f.csv") << plain; // the same name: the picture names it
        const auto r = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {},
                                                  {scratch / "f.csv", "-o", scratch / "f.svg"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        svg[i] = ReadFile(scratch / "f.svg");
    }
    EXPECT_TRUE(svg[0] == svg[1]);
}

// Outside the vertical dimension 9, 3 and 7 are keys like any other that does nothing: the
// flight with them gives the log (but for the key read) and the screens of the flight with
// letters in their place, and the log has no altitude.
TEST(VerticalSpeedKeys, ChangeNothingInAFlightWithoutAltitude) {
    const Scratch scratch;
    std::string logs[2];
    const char* const keys[] = {"9 3 7 9 3 7 7", "x y z x y z z"};
    for (int i = 0; i < 2; ++i) {
        const auto r =
            RunProgram({"VANTOREL_ADAPTER=ega",
                        std::string("VANTOREL_KEYS=Enter 8*3 6 ") + keys[i] +
                            " wait:50 shot:" + scratch / std::to_string(i) + ".png 5 9*3 Esc",
                        "VANTOREL_TRACE=" + scratch / "f.csv"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadFile(scratch / "f.csv").substr(0, flightlog::HeaderLine.size()),
                  flightlog::HeaderLine);
        std::ifstream in(scratch / "f.csv");
        for (std::string line; std::getline(in, line);) {
            const size_t key = line.find(',') + 1;
            logs[i] += line.substr(0, key) + line.substr(line.find(',', key)) + "\n";
        }
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_TRUE(Pixels(scratch / "0.png") == Pixels(scratch / "1.png"));
}
