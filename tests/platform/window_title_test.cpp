// The window's title under a virtual X server: a drill's task and seed stand in it, followed
// by where the drill stands when the window has no margin for it (a 4:3 window); a plain
// flight's window is called as it always was, a paused one says so, and a replay says where
// it stands.
#include "scratch.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using testing_support::ReadFile;
using testing_support::Reap;
using testing_support::Spawn;
using testing_support::XServer;

namespace {

// Whether a window whose whole name matches appears on the display within some seconds, while
// the program runs; the names seen go to `seen`.
bool WindowNamed(const std::string& display, const std::regex& name, pid_t program,
                 const std::string& dir, std::string& seen) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (waitpid(program, nullptr, WNOHANG) != 0) {
            ADD_FAILURE() << "the program ended before its window was named so:\n"
                          << ReadFile(dir + "/program.log");
            return false;
        }
        const pid_t look = Spawn({"xwininfo", "-display", display, "-root", "-tree"}, nullptr,
                                 dir + "/xwininfo.log");
        Reap(look);
        // Each window's line: 0x200002 "its name": ("class" "class") ...
        const std::string tree = ReadFile(dir + "/xwininfo.log");
        static const std::regex line(R"re(0x[0-9a-f]+ "([^"]*)": \()re");
        for (std::sregex_iterator m(tree.begin(), tree.end(), line), end; m != end; ++m) {
            seen += (*m)[1].str() + "\n";
            if (std::regex_match((*m)[1].str(), name)) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

TEST(WindowTitle, NamesTheDrillsTaskAndSeedAndStaysPlainWithoutOne) {
    const std::string dir = Scratch();
    XServer x(dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");
    // A drill's flight to replay: its record brings the task.
    const auto flown = testing_support::RunProgram({}, {"--drill=vor-outbound", "--seed=1",
                                                        "--keys=Enter wait:100 Esc",
                                                        "--trace=" + dir + "/drill.csv"});
    ASSERT_EQ(flown.exitCode, 0) << flown.err;
    // Ended by a signal as by Esc: a drill's verdict follows the closing notice.
    const struct {
        std::vector<std::string> options;
        std::string title; // a regular expression
        bool verdict;
    } cases[] = {
        {{"--drill=vor-outbound", "--seed=7"},
         R"(Vantorel: intercept the 050 radial outbound \(seed 7\) - )"
         R"(not established, [23]:[0-5][0-9] left to establish)",
         true},
        {{}, "Vantorel", false},
        // Twice as fast, twice again, then stopped: six passes in, where the drill stood then.
        {{"--replay=" + dir + "/drill.csv", "--keys=+ + Space"},
         R"(Vantorel: intercept the 110 radial outbound \(seed 1\) - not established, 2:59 left )"
         "to establish, replay 0:00 of 0:00 \u00d74, paused",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string seen;
        std::vector<std::string> env = {"PATH=/usr/bin:/bin", "DISPLAY=" + x.display};
        for (const char* pass : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
        std::vector<std::string> argv = {VANTOREL_BINARY, "--video=window", "--keys=Enter"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        const pid_t program = Spawn(argv, &env, dir + "/program.log");
        EXPECT_TRUE(WindowNamed(x.display, std::regex(c.title), program, dir, seen)) << seen;
        kill(program, SIGTERM);
        const int exitCode = Reap(program);
        const std::string out = ReadFile(dir + "/program.log");
        EXPECT_EQ(exitCode, 0) << out;
        EXPECT_EQ(out.find("\nVerdict: fail\n") != std::string::npos, c.verdict) << out;
    }
}

TEST(WindowTitle, SaysPausedAndAStopSignalThenEndsTheFlightWithAWholeLog) {
    const std::string dir = Scratch();
    XServer x(dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "DISPLAY=" + x.display};
    for (const char* pass : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
    // Five keys and ten waits are passes 1 to 15; the pause comes at the poll of pass 16, and
    // after it that pass reads the Esc the signal asks for.
    const pid_t program = Spawn({VANTOREL_BINARY, "--video=window",
                                 "--keys=Enter 8*5 wait:10 Pause", "--trace=" + dir + "/log.csv"},
                                &env, dir + "/program.log");
    std::string seen;
    EXPECT_TRUE(WindowNamed(x.display, std::regex("Vantorel - paused"), program, dir, seen))
        << seen;
    kill(program, SIGTERM);
    const int exitCode = Reap(program);
    const std::string out = ReadFile(dir + "/program.log");
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_NE(out.find("support the further development"), std::string::npos) << out; // notice
    const std::string log = ReadFile(dir + "/log.csv");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\n');
    const size_t last = log.rfind('\n', log.size() - 2) + 1;
    EXPECT_EQ(log.substr(last, 6), "16,27,");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 18); // the header and passes 0 to 16
}

// The keys of the test pilot's passed drill up to pass `passes` (a token a pass, a wait:N N).
std::string PassKeysUpTo(uint64_t passes) {
    std::istringstream in(ReadFile(VANTOREL_SOURCE_DIR "/docs/drill-pass.keys"));
    std::string keys;
    for (std::string token; passes > 0 && in >> token;) {
        uint64_t n = token.starts_with("wait:") ? std::stoull(token.substr(5)) : 1;
        if (n > passes) token = "wait:" + std::to_string(n = passes);
        keys += " " + token;
        passes -= n;
    }
    return keys;
}

std::string Escaped(const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// A replay says beside its screen where the drill stood at the pass on it, as the flight said
// at that pass: from its log or its link, at its start, stopped part of the way, after single
// passes, after End and Home, and at its end.
TEST(WindowTitle, AReplaysDrillProgressIsThatOfThePassOnItsScreen) {
    const std::string dir = Scratch();
    XServer x(dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");
    const std::vector<std::string> drill = {"--drill=vor-outbound", "--seed=1"};
    std::vector<std::string> flight = drill;
    flight.insert(flight.end(), {"--keys=Enter" + PassKeysUpTo(UINT64_MAX),
                                 "--trace=" + dir + "/f.csv", "--link=" + dir + "/f.link"});
    ASSERT_EQ(testing_support::RunProgram({}, flight).exitCode, 0);
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "DISPLAY=" + x.display};
    for (const char* pass : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
    const std::string task = R"(Vantorel: intercept the 110 radial outbound \(seed 1\) - )";
    // The title of a window the program opens with these options, once it ends in `end`.
    const auto title = [&](std::vector<std::string> options, const std::string& end) {
        options.insert(options.begin(), {VANTOREL_BINARY, "--video=window"});
        const pid_t program = Spawn(options, &env, dir + "/program.log");
        std::string seen;
        const bool named =
            WindowNamed(x.display, std::regex(task + ".*" + end), program, dir, seen);
        kill(program, SIGTERM);
        Reap(program);
        EXPECT_TRUE(named) << seen;
        if (!named) return std::string();
        seen.pop_back(); // the name matched is the last seen
        return seen.substr(seen.rfind('\n') + 1);
    };
    const struct {
        const char* source; // log or link
        const char* keys;
        uint64_t pass; // the flight's, shown then
    } cases[] = {
        {"log", "Space", 0},
        {"link", "Space Right*3", 3},
        {"log", "+*6 wait:60 Space", 126 + 60 * 64},
        {"link", "+*6 wait:60 Space", 126 + 60 * 64},
        {"log", "End Home Space", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + ", " + c.keys);
        // The flight, unpaced, paused after that pass: "..., paused".
        std::vector<std::string> paused = drill;
        paused.insert(paused.end(),
                      {"--pass-rate=0", "--keys=Enter" + PassKeysUpTo(c.pass) + " Pause"});
        const std::string flown = title(paused, ", paused");
        const std::string lines = flown.substr(0, flown.size() - std::string(", paused").size());
        const std::string source =
            c.source == std::string("log") ? dir + "/f.csv" : ReadFile(dir + "/f.link");
        const std::string replayed =
            title({"--replay=" + source, std::string("--keys=") + c.keys}, ", paused");
        EXPECT_TRUE(std::regex_match(replayed, std::regex(Escaped(lines) + ", replay .*")))
            << replayed << "\nthe flight's: " << flown;
    }
    EXPECT_TRUE(
        std::regex_match(title({"--replay=" + dir + "/f.csv", "--keys=End Space"}, ", paused"),
                         std::regex(task + ".*, drill complete: Esc ends it, replay .*")));
}

} // namespace
