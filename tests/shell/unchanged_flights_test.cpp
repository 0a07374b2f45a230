// Scripted flights whose every output is pinned: the flight log, each screen taken in flight and
// at the end, the console text and the exit code. Anything added around the trainer (options,
// other programs, other back ends) must leave a run without those additions exactly as it was.
// A mismatch prints the new digest; change a digest only for a deliberate change of the flight.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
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

} // namespace
