/*
 * Runs the trainer on scripted keys and checks the CSV flight log it writes against rows worked
 * out by a small independent model, compared as text. For each pass the model takes Key, Step and
 * Radio in that order, then Row turns its state into fields. The later tests cover a log without a
 * flight, targets that refuse writes, and rows still unsaved when the process calls exit.
 */
#include "model/state.h"
#include "platform/math/trig.h"
#include "shell/flight_log.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The names stand in the order in which Row lists its values; a mismatch is reported by the name
// at the same index.
const char* const Header = "pass,key,aircraftX,aircraftY,heading,speed,turnRate,distance,radial,"
                           "relativeBearing,obsCourse,toFromFlag,cdiDeflection";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline yields nothing after a final separator, so "a," would lose its empty last field;
    // empty text still gives no parts.
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

std::string Real(double v) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double
    // (50 gives "50"), so equal text means equal values. It adds no terminator; the returned end
    // sets the length.
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// The trainer's flight worked out again from its rules, on its own, for comparison.
struct Flight {
    double aspect;
    double x = 50, y = 0, heading = 270, speed = 0, turnRate = 0, distance = 0, radial = 0;
    double relativeBearing = 0, obs = 90, cdi = 0;
    char flag = 'f';

    void Key(int code) {
        if (code == 56) speed = speed + 0.01;
        if (code == 54) turnRate = turnRate + 0.1;
        // The OBS turns only on code 45, as && stops the subtraction otherwise. It wraps below 1:
        // from 2 it goes to 0, then 360.
        if (code == 45 && (obs = obs - 2) < 1) obs = obs + 360;
    }
    // Distance and radial come from the place before the move, so a row's position is one step
    // ahead of them.
    void Step() {
        const double dy = std::fabs(y), dx = std::fabs(x);
        distance = std::sqrt(dy * dy + dx * dx);
        if (dx > 0) {
            const double t = platform::math::Atan(dy / dx) * 57.2957795;
            // Negative y is up the screen, so x 10, y -10 gives t 45 and radial 45; x -10, y 10
            // gives 225.
            radial = x > 0 ? (y < 0 ? 90 - t : 90 + t) : (y < 0 ? 270 + t : 270 - t);
        } else {
            radial = y > 0 ? 180 : 0;
        }
        if (radial < 1) radial = radial + 360;
        // Only the movement uses the heading rounded to whole degrees; the fraction stays in
        // heading. At 270 the angle is 360 degrees, which moves the aircraft towards greater x.
        const double a = (std::round(heading) + 90) * 0.0174532925;
        x = x + platform::math::Cos(a) * speed;
        y = y + platform::math::Sin(a) * speed * aspect;
        // Turning after the move means a new turn rate first bends the path in the next pass.
        heading = heading + turnRate;
        if (heading < 0) heading = heading + 360;
        if (heading > 360) heading = heading - 360;
    }
    // Needs the radial and the turned heading that Step leaves. At the start, 90 - 270 - 180 is
    // -360, which becomes 0.
    void Radio() {
        relativeBearing = radial - heading - 180;
        if (relativeBearing < 0) relativeBearing = relativeBearing + 360;
        if (relativeBearing > 360) relativeBearing = relativeBearing - 360;
        // Within 20 units the deflection keeps its last value.
        if (distance <= 20) {
            flag = 'n';
            return;
        }
        double d = obs - radial;
        d = d > 180 ? d - 360 : d < -180 ? d + 360 : d;
        // The folded difference only picks the window; the deflection uses the raw one. OBS 90 on
        // radial 95 gives d -5 and 185 * 9 = 1665. Outside both windows flag and deflection stay
        // as they were.
        if (d >= -11 && d <= 11) cdi = (radial - obs + 180) * 9, flag = 'f';
        double e = obs - (radial + 180);
        e = e > 180 ? e - 360 : e < -180 ? e + 360 : e;
        if (e >= -11 && e <= 11) cdi = (obs - radial) * 9, flag = 't';
    }
    std::vector<std::string> Row(int pass, int key) const {
        return {std::to_string(pass),
                key < 0 ? "" : std::to_string(key),
                Real(x),
                Real(y),
                Real(heading),
                Real(speed),
                Real(turnRate),
                Real(distance),
                Real(radial),
                Real(relativeBearing),
                Real(obs),
                std::string(1, flag),
                Real(cdi)};
    }
};

struct LogFile {
    std::string dir = testing_support::TempDir();
    std::string path = dir + "/flight.csv";
    ~LogFile() {
        // rmdir takes only an empty directory, so the file goes first.
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
};

} // namespace

TEST(FlightLog, RecordsEveryPassAsTheFlightRulesGiveIt) {
    // After Enter: three "8", six "6", five passes with no key, "-", then Esc.
    const std::vector<int> keys = {56, 56, 56, 54, 54, 54, 54, 54, 54, -1, -1, -1, -1, -1, 45, 27};
    const std::vector<std::string> columns = Split(Header, ',');
    const struct {
        const char* adapter;
        double aspect;
    } adapters[] = {{"vga", 1.0}, {"ega", 0.775}, {"hercules", 0.75}};
    for (const auto& a : adapters) {
        SCOPED_TRACE(a.adapter);
        LogFile log;
        const auto r = testing_support::RunProgram({"VANTOREL_ADAPTER=" + std::string(a.adapter),
                                                    "VANTOREL_KEYS=Enter 8*3 6*6 wait:5 - Esc",
                                                    "VANTOREL_TRACE=" + log.path});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string text = testing_support::ReadFile(log.path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        // The last newline is cut off, or Split would add an empty line.
        const std::vector<std::string> lines = Split(text.substr(0, text.size() - 1), '\n');
        // The header, pass 0 and one row for each of the 16 keys make 18 lines.
        ASSERT_EQ(lines.size(), keys.size() + 2) << text;
        EXPECT_EQ(lines[0], Header);

        Flight f{a.aspect};
        // Speed is still 0, so the aircraft stays at 50, 0, but distance becomes 50 and radial 90.
        f.Step(); // the first full draw's extra step
        f.Radio();
        for (size_t pass = 0; pass <= keys.size(); ++pass) {
            const int key = pass == 0 ? -1 : keys[pass - 1];
            if (pass > 0) {
                f.Key(key);
                f.Step();
                f.Radio();
            }
            const std::vector<std::string> got = Split(lines[pass + 1], ',');
            const std::vector<std::string> want = f.Row(int(pass), key);
            ASSERT_EQ(got.size(), want.size()) << lines[pass + 1];
            for (size_t i = 0; i < want.size(); ++i)
                EXPECT_EQ(got[i], want[i]) << "pass " << pass << ", " << columns[i];
        }
    }
}

TEST(FlightLog, EscOnTheTitlePageLeavesTheHeaderAlone) {
    LogFile log;
    const auto r = testing_support::RunProgram({"VANTOREL_KEYS=Esc", "VANTOREL_TRACE=" + log.path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testing_support::ReadFile(log.path), std::string(Header) + "\n");
}

// Found out before graphics mode: the header is written through at start, so a target that
// opens but takes no writes (a full device; a file of /proc, for root) is refused as one that
// can't be opened. Nothing else happens: no graphics, no closing notice.
TEST(FlightLog, APathThatCannotBeWrittenIsRefusedWithOneLineAndExitCodeTwo) {
    LogFile log;
    std::vector<std::string> paths = {log.dir + "/no-such-folder/flight.csv", log.dir, "/dev/full"};
    if (access("/proc/version", W_OK) == 0) paths.push_back("/proc/version");
    for (const std::string& path : paths) {
        const auto r =
            testing_support::RunProgram({"VANTOREL_KEYS=Enter 8 Esc", "VANTOREL_TRACE=" + path});
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << path;
    }
    struct stat s;
    // The refusal must not have created the missing folder.
    EXPECT_NE(stat((log.dir + "/no-such-folder").c_str(), &s), 0);
}

TEST(FlightLogDeathTest, IsCompleteWhenTheProcessEndsThroughExit) {
    LogFile log;
    // The statement runs in a child process, and exit does not unwind its stack, so the child
    // leaves the log file for the parent to read. A failed open aborts, which cannot pass for exit
    // code 1.
    EXPECT_EXIT(
        {
            std::string error;
            if (!shell::OpenFlightLog(log.path, error)) std::abort();
            model::InitSimulation();
            shell::LogPass(0);
            shell::LogPass(1);
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    // Distance and radial are 0 here because no flight step ran between InitSimulation and the two
    // rows.
    EXPECT_EQ(testing_support::ReadFile(log.path),
              std::string(Header) +
                  "\n0,,50,0,270,0,0,0,0,0,90,f,0\n1,,50,0,270,0,0,0,0,0,90,f,0\n");
}
