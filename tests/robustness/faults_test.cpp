// A flight in a real window (under a virtual X server) ended from outside: killed, its
// terminal gone, its X server gone. The flight log holds its header and whole rows only, and
// each end that can be caught goes through the closing path.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using testing_support::ReadFile;

namespace {

constexpr char Header[] = "pass,key,aircraftX,aircraftY,heading,speed,turnRate,distance,radial,"
                          "relativeBearing,obsCourse,toFromFlag,cdiDeflection\n";

struct Rows {
    bool whole = false;       // the header, then only whole rows of passes 0, 1, 2...
    long count = 0;           // rows after the header
    std::string lastKey = ""; // the key column of the last row
};

Rows ReadRows(const std::string& path) {
    const std::string log = ReadFile(path);
    Rows r;
    if (log.rfind(Header, 0) != 0 || log.back() != '\n') return r;
    size_t at = sizeof Header - 1;
    for (size_t end; at < log.size(); at = end + 1) {
        end = log.find('\n', at);
        const std::string row = log.substr(at, end - at);
        if (std::count(row.begin(), row.end(), ',') != 12) return r;
        if (row.substr(0, row.find(',')) != std::to_string(r.count)) return r;
        const size_t key = row.find(',') + 1;
        r.lastKey = row.substr(key, row.find(',', key) - key);
        ++r.count;
    }
    r.whole = true;
    return r;
}

class Faults : public ::testing::Test {
  protected:
    std::string dir = testing_support::TempDir();
    testing_support::XServer x{dir};
    std::string log = dir + "/log.csv";
    int program = -1;

    // Starts a flight that goes on until it is ended from outside: thrust and a turn typed
    // ahead, then the live keyboard; waits until the log shows it flying.
    void Fly() {
        ASSERT_FALSE(x.display.empty()) << ReadFile(dir + "/xvfb.log");
        std::vector<std::string> env = {"PATH=/usr/bin:/bin", "DISPLAY=" + x.display};
        // A sanitized build's options pass on; the leak check keeps quiet about the system
        // libraries' leaks it was told to pass over, so that stderr holds only the program's.
        for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
        if (const char* v = std::getenv("LSAN_OPTIONS"))
            env.push_back(std::string("LSAN_OPTIONS=") + v + ":print_suppressions=0");
        program = testing_support::Spawn(
            {VANTOREL_BINARY, "--keys=Enter 8*5 6", "--trace=" + log, "--pass-rate=120"}, &env,
            dir + "/out", dir + "/err");
        const auto give_up = Clock::now() + std::chrono::seconds(20);
        while (ReadRows(log).count < 2 && Clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(ReadRows(log).count, 2) << ReadFile(dir + "/err");
    }

    // The closing notice of the same start ended at once, as a headless run writes it.
    static std::string ClosingNotice() {
        return testing_support::RunProgram({"VANTOREL_KEYS=Enter Esc"}).out;
    }
};

// The log reaches the kernel several times a second, not only when its buffer fills (which
// at 120 passes a second takes more than ten seconds); a kill leaves whole rows. Counting the
// times it grew, with a wide margin, keeps a busy machine from failing the test.
TEST_F(Faults, KilledTheLogHoldsWholeRowsUpToAFractionOfASecondAgo) {
    Fly();
    long seen = ReadRows(log).count;
    int growths = 0;
    for (const auto end = Clock::now() + std::chrono::seconds(2); Clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const long now = ReadRows(log).count;
        growths += now != seen;
        seen = now;
    }
    kill(program, SIGKILL);
    EXPECT_EQ(testing_support::Reap(program), 128 + SIGKILL);
    EXPECT_GE(growths, 3); // about ten at one write each 200 ms; none without them
    const Rows rows = ReadRows(log);
    EXPECT_TRUE(rows.whole) << ReadFile(log).substr(0, 2000);
    EXPECT_GE(rows.count, seen);
}

// Closing the terminal that started the run ends it as SIGTERM does.
TEST_F(Faults, HangUpEndsTheFlightThroughTheClosingPath) {
    Fly();
    kill(program, SIGHUP);
    EXPECT_EQ(testing_support::Reap(program), 0);
    EXPECT_EQ(ReadFile(dir + "/err"), "");
    EXPECT_EQ(ReadFile(dir + "/out"), ClosingNotice());
    const Rows rows = ReadRows(log);
    EXPECT_TRUE(rows.whole);
    EXPECT_EQ(rows.lastKey, "27"); // the Esc the hang-up became, read by the last pass
}

TEST_F(Faults, AnXServerThatGoesAwayEndsTheFlightThroughTheClosingPath) {
    Fly();
    x.Kill();
    EXPECT_EQ(testing_support::Reap(program), 2);
    EXPECT_EQ(ReadFile(dir + "/err"),
              "vantorel: the connection to the X server was lost; the flight ends here\n");
    EXPECT_EQ(ReadFile(dir + "/out"), ClosingNotice());
    const Rows rows = ReadRows(log);
    EXPECT_TRUE(rows.whole);
    EXPECT_EQ(rows.lastKey, "27");
}

} // namespace
