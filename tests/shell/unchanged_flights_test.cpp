// Scripted flights whose every output is pinned: the flight log, each screen taken in flight and
// at the end, the console text and the exit code. Anything added around the trainer (options,
// other programs, other back ends) must leave a run without those additions exactly as it was.
// A mismatch prints the new digest; change a digest only for a deliberate change of the flight.
//
// Beside them, a drill of every kind flown somewhere by the test pilots' keys, with all it
// leaves besides: the record beside the log, the link, the logbook's row and the debrief's
// judgement and picture. A drill of a kind added later must leave these exactly as they were.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <utime.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using testing_support::RunProgram;

namespace {

// FNV-1a, 64 bits: a fingerprint of a known output, not a safeguard against tampering.
uint64_t Fingerprint(std::string_view bytes, uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The screen as colour numbers, whatever compression the file was written with.
std::string ScreenDigest(const std::string& path) {
    testing_support::PngImage image;
    if (!testing_support::ReadPng(path, image)) return "no screen";
    const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
    const std::string_view pixels(reinterpret_cast<const char*>(image.pixels.data()),
                                  image.pixels.size());
    return size + ":" + Hex(Fingerprint(pixels));
}

struct Flight {
    const char* name;
    const char* adapter;
    const char* keys; // "@" stands for the run's scratch folder
    const char* log;
    const char* midScreen; // the screen at "shot:@/mid.png"; empty when the script takes none
    const char* lastScreen;
    const char* console;
    int exitCode;
};

const Flight Flights[] = {
    {"VgaTurnsAndSetsTheObs", "vga", "Enter 8*3 6*6 wait:200 shot:@/mid.png - - wait:100 Esc",
     "9fd5c4963a96c6ec", "640x480:f32d5bdddc773ffe", "640x480:7bd4cf6c576bda56", "37c74785ce938be7",
     0},
    {"EgaTurnsBackOverTheStation", "ega",
     "Enter 6*10 wait:180 5 8*8 wait:400 shot:@/mid.png + F3 wait:600 Space Esc",
     "4d81420c67f28829", "640x350:3f5d6af7dfaee730", "640x350:c7f1b67b7ac18ae3", "37c74785ce938be7",
     0},
    {"HerculesFliesBackwardsAndSpins", "hercules",
     "Enter 2*4 6*30 wait:300 shot:@/mid.png 0 4*15 wait:120 Esc", "8e576e5f60e51e86",
     "720x348:f0715e0aa6bd17c9", "720x348:b7c2052d939c2c47", "37c74785ce938be7", 0},
    {"EscOnTheTitlePage", "vga", "x Esc", "3b87d4d4170c4c39", "", "640x480:f0dc10e7f418a522",
     "37c74785ce938be7", 0},
    {"UnsupportedAdapter", "cga", "Enter Esc", "3b87d4d4170c4c39", "", "no screen",
     "6f998ce0e82b612d", 0},
};

void PrintTo(const Flight& f, std::ostream* out) {
    *out << f.name;
}

class UnchangedFlight : public ::testing::TestWithParam<Flight> {};

TEST_P(UnchangedFlight, GivesExactlyTheOutputItAlwaysGave) {
    const Flight& f = GetParam();
    const std::string dir = testing_support::TempDir();
    std::string keys = f.keys;
    for (size_t at; (at = keys.find('@')) != std::string::npos;) keys.replace(at, 1, dir);

    const auto r = RunProgram({std::string("VANTOREL_ADAPTER=") + f.adapter,
                               "VANTOREL_KEYS=" + keys, "VANTOREL_TRACE=" + dir + "/log.csv",
                               "VANTOREL_SCREENSHOT=" + dir + "/last.png"});

    EXPECT_EQ(r.exitCode, f.exitCode);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Hex(Fingerprint(testing_support::ReadFile(dir + "/log.csv"))), f.log);
    if (*f.midScreen) {
        EXPECT_EQ(ScreenDigest(dir + "/mid.png"), f.midScreen);
    }
    EXPECT_EQ(ScreenDigest(dir + "/last.png"), f.lastScreen);
    EXPECT_EQ(Hex(Fingerprint(r.out)), f.console);
    for (const char* name : {"/log.csv", "/mid.png", "/last.png"})
        std::remove((dir + name).c_str());
    std::remove(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Flights, UnchangedFlight, ::testing::ValuesIn(Flights),
                         [](const auto& info) { return std::string(info.param.name); });

struct DrillFlight {
    const char* name;
    const char* drill;
    const char* seed;
    const char* adapter;
    const char* conditions; // a setting beside the drill's, "NAME=value"; empty for none
    // The keys after Enter: "docs:NAME" stands for the test pilot's keys in docs/NAME.keys.
    const char* keys;
    size_t midAfter; // the mid screen is taken after this many of the keys
    const char* log;
    const char* record;
    const char* link;
    const char* midScreen;
    const char* lastScreen;
    const char* console;
    const char* logbook; // its header and the row, the date, time and scratch folder left out
    const char* debrief;
    const char* picture; // the debrief's, its scratch folder left out
};

const DrillFlight DrillFlights[] = {
    {"VorOutboundInACrosswind", "vor-outbound", "1", "vga", "VANTOREL_WIND=200/15",
     "docs:drill-crosswind", 200, "a4f54807a103c58a", "cc615d25a45cb3ad", "7cec82a8de30d011",
     "640x480:b080cfd62192f0fd", "640x480:48f6a847c58a0745", "8bde516aaaa2e49c", "1e74d01d63bc5a17",
     "a28cc61108a66b2d", "b1405ad03e018680"},
    {"VorInboundCorrectedTheWrongWayOnEga", "vor-inbound", "2", "ega", "",
     "6 wait:260 5 wait:5600 4 wait:600 5 wait:2000 6 wait:50 5 wait:7000 Esc", 4,
     "a5dcb299ff350aa8", "2ba84816b615aec9", "91205718796e1b0a", "640x350:9d47a888ee9d2029",
     "640x350:8da79b90260780ee", "e1d06543d14cca8e", "3ee623988d0af74e", "014996e2a0f1f506",
     "26b37d66c8a8f578"},
    {"AdfInboundOnHercules", "adf-inbound", "3", "hercules", "",
     "4 wait:1610 5 wait:6000 4 wait:450 5 wait:6000 Esc", 4, "399df23821f67e09",
     "e174c4fc1580ffe1", "a3a9bc2eeaf51a1a", "720x348:85cd07ae5cd38eaf", "720x348:c89316ab664f35a2",
     "aa597298ef8146fb", "84d4696b856ed241", "2e4731ab396e9e4c", "130875c96b89fa27"},
    {"StationPassageOnTheStandardReceiver", "station-passage", "1", "vga", "VANTOREL_VOR=standard",
     "4 wait:1650 5 wait:10300 6 wait:1340 5 wait:1500 4 wait:300 5 wait:4000 Esc", 6,
     "a8c889fa7946984d", "75d69ae7e6e50818", "94d142382ce3f58f", "640x480:74f19b538667c2a1",
     "640x480:8ba75bd4f2c4167c", "5cc4641e65b4862f", "718bd80206277ad1", "1eae93a5af1f2790",
     "23235efe5b205c60"},
    {"HoldWithATeardropEntry", "hold", "1", "vga", "", "docs:hold", 300, "e08041cea05a2f4a",
     "e615670f873cc822", "7d7ec37851c32b13", "640x480:d565947ab5c082fe", "640x480:75a6a4edcafd52c5",
     "5618740cd2c1a6bb", "04ad4be17b4b183b", "e89d76ca89523b56", "b09d66529b96a246"},
    {"DmeArc", "dme-arc", "0", "vga", "", "docs:dme-arc", 100, "8513a8f42fd63ef2",
     "fe15bea677dfea0d", "d3c0a3c40e4034b3", "640x480:5f27c9f2970d48e4", "640x480:aef343507080694e",
     "329926ddcb415918", "4972458d22c4a6ac", "6059f5b9e9600052", "fb185c2f86ede300"},
};

void PrintTo(const DrillFlight& f, std::ostream* out) {
    *out << f.name;
}

// Every occurrence of from in text replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

class UnchangedDrill : public ::testing::TestWithParam<DrillFlight> {};

TEST_P(UnchangedDrill, LeavesExactlyWhatItAlwaysLeft) {
    const DrillFlight& f = GetParam();
    const std::string dir = testing_support::TempDir();
    char* real = realpath(dir.c_str(), nullptr);
    const std::string realDir = real ? real : dir;
    std::free(real);
    const std::string_view docs = "docs:";
    const std::string given = f.keys;
    std::istringstream tokens(given.starts_with(docs)
                                  ? testing_support::TestPilotKeys(given.substr(docs.size()))
                                  : given);
    std::string keys = "Enter", token;
    for (size_t i = 0; tokens >> token; ++i)
        keys += (i == f.midAfter ? " shot:" + dir + "/mid.png " : " ") + token;

    std::vector<std::string> env = {
        std::string("VANTOREL_ADAPTER=") + f.adapter, std::string("VANTOREL_DRILL=") + f.drill,
        std::string("VANTOREL_SEED=") + f.seed,       "VANTOREL_KEYS=" + keys,
        "VANTOREL_TRACE=" + dir + "/log.csv",         "VANTOREL_LINK=" + dir + "/flight.link",
        "VANTOREL_LOGBOOK=" + dir + "/logbook.csv",   "VANTOREL_SCREENSHOT=" + dir + "/last.png"};
    if (*f.conditions) env.push_back(f.conditions);
    const auto r = RunProgram(env);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const auto digest = [&](const std::string& name) {
        return Hex(Fingerprint(testing_support::ReadFile(dir + "/" + name)));
    };
    EXPECT_EQ(digest("log.csv"), f.log);
    EXPECT_EQ(digest("log.csv.drill"), f.record);
    EXPECT_EQ(digest("flight.link"), f.link);
    EXPECT_EQ(ScreenDigest(dir + "/mid.png"), f.midScreen);
    EXPECT_EQ(ScreenDigest(dir + "/last.png"), f.lastScreen);
    EXPECT_EQ(Hex(Fingerprint(r.out)), f.console);
    // The row without the date and time it was flown at, which begin it.
    std::string logbook = testing_support::ReadFile(dir + "/logbook.csv");
    const size_t row = logbook.find('\n') + 1;
    logbook.erase(row, logbook.find(',', logbook.find(',', row) + 1) - row);
    logbook = Replaced(Replaced(logbook, realDir, "@"), dir, "@");
    EXPECT_EQ(Hex(Fingerprint(logbook)), f.logbook);

    // The debrief's picture names the log and the day it was written: a day of its own.
    const utimbuf logged{1798761600, 1798761600}; // 2027-01-01
    ASSERT_EQ(utime((dir + "/log.csv").c_str(), &logged), 0);
    const auto d = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {},
                                              {dir + "/log.csv", "-o", dir + "/debrief.svg"});
    EXPECT_EQ(d.exitCode, 0);
    EXPECT_EQ(d.err, "");
    EXPECT_EQ(Hex(Fingerprint(d.out)), f.debrief);
    const std::string picture = testing_support::ReadFile(dir + "/debrief.svg");
    EXPECT_EQ(Hex(Fingerprint(Replaced(picture, dir, "@"))), f.picture);

    for (const char* name : {"/log.csv", "/log.csv.drill", "/flight.link", "/logbook.csv",
                             "/mid.png", "/last.png", "/debrief.svg"})
        std::remove((dir + name).c_str());
    std::remove(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Drills, UnchangedDrill, ::testing::ValuesIn(DrillFlights),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
