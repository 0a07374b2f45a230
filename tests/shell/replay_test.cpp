// The replay: a flight's log or link shown again gives the flight's own screens at the same
// passes, on each adapter, whatever the replay's keys did on the way there.
#include "flightlog/flight_link.h"
#include "shell/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using testing_support::PngImage;
using testing_support::ReadFile;
using testing_support::ReadPng;
using testing_support::RunProgram;

namespace {

const std::string PassKeys = testing_support::TestPilotKeys("drill-pass");

struct Flight {
    const char* name;
    std::vector<std::string> settings; // options of the flight, and of its log's replay
    std::vector<std::string> keys;     // one token a pass, after Enter; waits between
    std::string rest;                  // the script after the last shot, to its Esc
};

// A replay's keys, and the pass whose screen they leave behind (0: the last).
struct Watch {
    const char* keys;
    uint64_t pass;
};

const Watch Watches[] = {
    {"wait:408", 408},
    {"wait:100 wait:614", 714},
    {"+ + wait:10", 46},               // 2 + 4 + 10 * 4
    {"+*6 wait:10", 766},              // 2 + 4 + ... + 64 + 10 * 64
    {"- wait:9", 5},                   // a pass every second poll
    {"- - - wait:40", 5},              // every eighth
    {"Space wait:50 Right*3", 3},      // stopped at once, then three single passes
    {"wait:300 Home wait:20", 21},     // Home draws pass 0 and goes on
    {"End Home Space", 1},             //
    {"End", 0},                        //
    {"End wait:20 Right + - Space", 0} // at the end it stands
};

// The flight's keys with a shot after each pass a watch ends on, then the rest.
std::string FlightScript(const Flight& f, const std::string& dir) {
    std::vector<uint64_t> passes;
    for (const Watch& w : Watches)
        if (w.pass) passes.push_back(w.pass);
    std::sort(passes.begin(), passes.end());
    std::string script = "Enter";
    uint64_t pass = 0;
    size_t key = 0;
    for (const uint64_t p : passes) {
        while (pass < p && key < f.keys.size()) script += " " + f.keys[key++], ++pass;
        if (pass < p) script += " wait:" + std::to_string(p - pass), pass = p;
        script += " shot:" + dir + "/flight-" + std::to_string(p) + ".png";
    }
    while (key < f.keys.size()) script += " " + f.keys[key++];
    return script + " " + f.rest;
}

PngImage Png(const std::string& path) {
    PngImage image;
    EXPECT_TRUE(ReadPng(path, image)) << path;
    return image;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void PrintTo(const Flight& f, std::ostream* os) {
    *os << f.name;
}

class ReplayOf : public ::testing::TestWithParam<Flight> {};

} // namespace

TEST_P(ReplayOf, ShowsTheFlightsScreensAtTheSamePassesFromItsLogAndItsLink) {
    const Flight& f = GetParam();
    const std::string dir = testing_support::TempDir();
    const auto flight = RunProgram(
        {}, Join(f.settings, {"--keys=" + FlightScript(f, dir), "--trace=" + dir + "/f.csv",
                              "--link=" + dir + "/f.link", "--screenshot=" + dir + "/end.png"}));
    ASSERT_EQ(flight.exitCode, 0) << flight.err;
    std::string link = ReadFile(dir + "/f.link");
    ASSERT_FALSE(link.empty());
    link.pop_back(); // its newline

    // A drill's verdict follows the closing notice, as after the flight.
    const std::string notice = flight.out.substr(flight.out.find("Vantorel v1.3a"));
    EXPECT_EQ(notice.find("Verdict: pass") != std::string::npos,
              f.settings[0].starts_with("--drill"));
    for (const std::string& source : {dir + "/f.csv", link}) {
        for (const Watch& w : Watches) {
            SCOPED_TRACE(std::string(source == link ? "link" : "log") + ", keys " + w.keys);
            // The link carries the adapter; the log is replayed on the flight's, and its record
            // brings the drill.
            std::vector<std::string> options = {"--replay=" + source,
                                                std::string("--keys=") + w.keys,
                                                "--screenshot=" + dir + "/replay.png"};
            for (const std::string& o : f.settings)
                if (source != link && o.starts_with("--adapter")) options.push_back(o);
            const auto replay = RunProgram({}, options);
            ASSERT_EQ(replay.exitCode, 0) << replay.err;
            EXPECT_EQ(replay.out.substr(replay.out.find("Vantorel v1.3a")), notice);
            const std::string expected =
                w.pass ? dir + "/flight-" + std::to_string(w.pass) + ".png" : dir + "/end.png";
            EXPECT_TRUE(Png(dir + "/replay.png").pixels == Png(expected).pixels);
        }
    }
}

// The passed drill's keys after its first two, "6 wait:1574": pass 1575 on.
std::string AfterTheFirstTurn() {
    const size_t at = PassKeys.find(' ', PassKeys.find(' ') + 1);
    return "wait:" + std::to_string(1575 - 766) + PassKeys.substr(at);
}

// A drill's keys from the test pilot (docs/), a token a pass up to the last watch's pass and
// the rest as it is.
Flight DrillFlight(const char* name, const char* kind, const char* seed, const char* keysFile) {
    Flight f{name, {std::string("--drill=") + kind, std::string("--seed=") + seed}, {}, {}};
    uint64_t last = 0;
    for (const Watch& w : Watches) last = std::max(last, w.pass);
    std::istringstream in(ReadFile(std::string(VANTOREL_SOURCE_DIR "/docs/") + keysFile));
    for (std::string token; in >> token;) {
        const bool wait = token.starts_with("wait:");
        unsigned long long passes = wait ? std::stoull(token.substr(5)) : 1;
        for (; passes && f.keys.size() < last; --passes) f.keys.push_back(wait ? "wait:1" : token);
        if (passes)
            f.rest +=
                (f.rest.empty() ? "" : " ") + (wait ? "wait:" + std::to_string(passes) : token);
    }
    return f;
}

// Each begins by turning the OBS, so that each of the first passes shows a screen of its own.
const Flight Flights[] = {
    {"vga",
     {"--adapter=vga"},
     {"+", "+", "+", "+", "+", "+", "8",  "8", "8",     "8",
      "8", "6", "6", "6", "-", "4", "F3", "5", "Space", "8"},
     "wait:200 Esc"},
    {"ega",
     {"--adapter=ega"},
     {"-", "-", "-", "-", "-", "-", "8", "8", "8", "4", "4", "="},
     "wait:300 Esc"},
    {"hercules",
     {"--adapter=hercules"},
     {"+", "+", "+", "+", "+", "+", "8", "8", "8", "8", "6"},
     "wait:200 Esc"},
    // A wind drawn and hidden: told after the closing notice, from the record or the link.
    {"hiddenwind",
     {"--adapter=vga", "--wind=random", "--seed=5"},
     {"+", "+", "+", "+", "+", "+", "8", "8", "8", "8", "4"},
     "wait:200 Esc"},
    // Shown on the other panels: the record or the link brings the panel.
    {"hsi",
     {"--adapter=ega", "--panel=hsi"},
     {"-", "-", "-", "-", "-", "-", "8", "8", "8", "4", "4", "="},
     "wait:300 Esc"},
    {"rmi",
     {"--adapter=vga", "--panel=rmi", "--wind=240/15"},
     {"+", "+", "+", "+", "+", "+", "8", "8", "8", "8", "6"},
     "wait:200 Esc"},
    {"hsirmi",
     {"--adapter=hercules", "--panel=hsi,rmi"},
     {"+", "+", "+", "+", "+", "+", "8", "8", "8", "8", "6", "6", "6"},
     "wait:200 Esc"},
    {"drill", {"--drill=vor-outbound", "--seed=1"}, {"6"}, AfterTheFirstTurn()},
    DrillFlight("hold", "hold", "1", "hold.keys"),
    DrillFlight("arc", "dme-arc", "0", "dme-arc.keys"),
};

INSTANTIATE_TEST_SUITE_P(Flights, ReplayOf, ::testing::ValuesIn(Flights),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayStatus, SaysWhereTheReplayStandsInTheFlightsTime) {
    const struct {
        uint64_t pass, last;
        int rate, speed;
        bool stopped;
        const char* status;
    } cases[] = {
        {0, 7200, 120, 0, false, "replay 0:00 of 1:00 \u00d71"},
        {4560, 7200, 120, 2, false, "replay 0:38 of 1:00 \u00d74"},
        {4679, 7200, 120, -3, true, "replay 0:38 of 1:00 \u00d71/8, paused"},
        {119, 59, 60, 6, false, "replay 0:01 of 0:00 \u00d764"},
        {432000, 432000, 120, 0, false, "replay 1:00:00 of 1:00:00 \u00d71"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::ReplayStatus(c.pass, c.last, c.rate, c.speed, c.stopped), c.status);
}

namespace {

const std::string Header = "pass,key,aircraftX,aircraftY,heading,speed,turnRate,distance,radial,"
                           "relativeBearing,obsCourse,toFromFlag,cdiDeflection\n";
const std::string Row0 = "0,,50,0,270,0,0,50,90,0,90,f,1620\n";

std::string Row1(const std::string& heading, const std::string& bearing, const std::string& x) {
    return "1,56," + x + ",0," + heading + ",0.01,0,50.01,90," + bearing + ",90,f,1620\n";
}

} // namespace

// Refused in one line before graphics mode: nothing drawn, no closing notice, exit code 2.
TEST(ReplayRefuses, ALogOrLinkThatCantBeReplayedAndSettingsThatDontGoWithIt) {
    const std::string dir = testing_support::TempDir();
    const auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return dir + "/" + name;
    };
    const std::string good = file("good.csv", Header + Row0);
    flightlog::FlightLink escAtOnce;
    escAtOnce.keys = {{1, 27}};
    const std::string link = flightlog::LinkFragment(escAtOnce);
    std::string damaged = link;
    damaged[12] = damaged[12] == 'A' ? 'B' : 'A';
    const struct {
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        {{"--replay=" + dir + "/none.csv"},
         "can't read " + dir + "/none.csv: No such file or directory"},
        {{"--replay=" + file("a.csv", "name,value\nwind,12\n")},
         dir + "/a.csv:1: not a flight log (the first line is not its header)"},
        {{"--replay=" + file("b.csv", Header + Row0 + "1,56,50.01,0,27\n")},
         dir + "/b.csv:3: torn row: 5 fields, the header has 13"},
        {{"--replay=" + file("c.csv", Header + Row0 + Row1("east", "0", "50"))},
         dir + "/c.csv:3: column \"heading\": \"east\" is not a number"},
        {{"--replay=" + file("d.csv", Header + Row0 + "2" + Row1("270", "0", "50").substr(1))},
         dir + "/d.csv:3: pass 2 where pass 1 was due"},
        {{"--replay=" + file("e.csv", Header + Row0 + Row1("400", "0", "50"))},
         dir + "/e.csv:3: column \"heading\": 400 is outside 0 to 360, where a flight keeps it"},
        {{"--replay=" + file("f.csv", Header + Row0 + Row1("270", "-181", "50"))},
         dir + "/f.csv:3: column \"relativeBearing\": -181 is outside -180 to 360, where a "
               "flight keeps it"},
        {{"--replay=" + file("g.csv", Header + Row0 + Row1("270", "0", "nan") + Row0)},
         dir + "/g.csv:3: column \"aircraftX\": \"nan\" is not a number"},
        {{"--replay=" + file("h.csv", Header + Row0), "--keys=End"}, ""}, // h.csv.drill below
        {{"--replay=" + damaged},
         "the link is damaged: its check does not match (copy it again, whole)"},
        {{"--replay=" + file("damaged.link", damaged + "\n")},
         dir + "/damaged.link: the link is damaged: its check does not match (copy it again, "
               "whole)"},
        {{"--replay=#flight=7." + link.substr(10)},
         "the link comes from another version of Vantorel: it is of format 7, this version reads "
         "format 1"},
        {{"--replay="},
         "--replay must name a flight log or hold a link, not \"\"; try 'vantorel "
         "--help'"},
        {{"--replay=" + good, "--drill=adf-inbound"},
         "--drill does not go with a replay, which shows its flight as it was flown; try "
         "'vantorel --help'"},
        {{"--replay=" + good, "--trace=" + dir + "/t.csv"},
         "--trace goes with the replay of a link, whose flight it logs; a log's replay has its "
         "log already; try 'vantorel --help'"},
        {{"--replay=" + link, "--adapter=ega"},
         "--adapter can't be set for this link: its flight was flown on vga, where it replays; "
         "try 'vantorel --help'"},
    };
    file("h.csv.drill", "drill,seed\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[0]);
        const auto r = RunProgram({}, c.options);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        const std::string error =
            c.error.empty() ? dir + "/h.csv.drill: its first line is not the drill record's header"
                            : c.error;
        EXPECT_EQ(r.err, "vantorel: " + error + "\n");
    }
    EXPECT_FALSE(std::ifstream(dir + "/t.csv"));
}

// A link kept in a file as --link writes it replays as the link itself does, and logs the
// flight as the flight did.
TEST(ReplayOfALinkFile, IsTheReplayOfItsLink) {
    const std::string dir = testing_support::TempDir();
    const auto flight =
        RunProgram({}, {"--drill=vor-outbound", "--seed=1", "--keys=Enter " + PassKeys,
                        "--trace=" + dir + "/f.csv", "--link=" + dir + "/f.link"});
    ASSERT_EQ(flight.exitCode, 0) << flight.err;
    std::string link = ReadFile(dir + "/f.link");
    link.pop_back(); // its newline
    std::vector<testing_support::RunResult> replays;
    for (const std::string& source : {link, dir + "/f.link"}) {
        const std::string name = source == link ? "link" : "file";
        replays.push_back(RunProgram({}, {"--replay=" + source, "--keys=wait:900",
                                          "--screenshot=" + dir + "/" + name + ".png",
                                          "--trace=" + dir + "/" + name + ".csv"}));
        ASSERT_EQ(replays.back().exitCode, 0) << replays.back().err;
        EXPECT_EQ(ReadFile(dir + "/" + name + ".csv"), ReadFile(dir + "/f.csv"));
    }
    EXPECT_EQ(replays[1].out, replays[0].out);
    EXPECT_TRUE(Png(dir + "/file.png").pixels == Png(dir + "/link.png").pixels);
}

// What a flight may reach, however far out: replayed to the end without a fault (the checked
// build also checks every pixel drawn lies on the screen).
TEST(ReplayTakes, EveryStateAFlightCanReach) {
    const std::string dir = testing_support::TempDir();
    std::ofstream(dir + "/edge.csv") << Header << Row0 << Row1("0", "-180", "-1e300")
                                     << "2,,1e300,-1e300,360,0,0,1e300,1,360,2,t,-1719\n"
                                     << "3,,-40000,40000,359.5,0,0,0,360.9,-179.5,360,n,1e300\n";
    const auto r = RunProgram({}, {"--replay=" + dir + "/edge.csv", "--keys=wait:1 Home End"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
