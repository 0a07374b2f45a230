// The debrief of a flight in a wind: the wind from the record on the map and in the table, and
// for each intercept the correction held, the one needed and the drift, against figures worked
// out here from the log and the record.
#include "debrief/debrief_main.h"
#include "debrief/flights.h"
#include "platform/math/trig.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace debrief_test;

struct Debriefed {
    int exitCode;
    std::string table, err, svg;
};

Debriefed Debrief(const std::string& log) {
    const std::string svg = log + ".svg", out = log + ".txt", err = log + ".err";
    std::vector<std::string> args = {"vantorel-debrief", log, "-o", svg};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::FILE* o = std::fopen(out.c_str(), "w");
    std::FILE* e = std::fopen(err.c_str(), "w");
    const int code = debrief::RunDebrief(int(argv.size()), argv.data(), o, e);
    std::fclose(o);
    std::fclose(e);
    return {code, testing_support::ReadFile(out), testing_support::ReadFile(err),
            testing_support::ReadFile(svg)};
}

// The folder of a flown log, removed at the end of the test.
struct Folder {
    std::string log;
    ~Folder() { std::filesystem::remove_all(std::filesystem::path(log).parent_path()); }
};

// The DI's reading for a logged heading, 1 to 360.
int Di(double heading) {
    const int v = (int(std::lround(heading)) % 360 + 180) % 360;
    return v == 0 ? 360 : v;
}

// "13.0 L" as -13.0, "7.6 R" as 7.6.
double Signed(const std::string& figure) {
    return std::stod(figure) * (figure.back() == 'L' ? -1 : 1);
}

// East along the 090 radial from the start, turned 13 degrees left into a 20-knot north wind.
TEST(WindDebrief, GivesTheCorrectionHeldAndNeededAndTheDriftTheLogShows) {
    const Folder folder{Fly("Enter 4*10 wait:3 6*10 8*4 wait:6000 Esc", {"--wind=360/20"})};
    const std::string& log = folder.log;
    const Debriefed d = Debrief(log);
    ASSERT_EQ(d.exitCode, 0) << d.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(d.table, m, std::regex("\n   090  FROM +([0-9]+) "))) << d.table;
    const uint64_t established = std::stoull(m[1]);
    ASSERT_TRUE(std::regex_search(d.table, m,
                                  std::regex("\nWind 360/20\n.*\n.*\n   090  FROM +"
                                             "([0-9.]+ [LR]) +([0-9.]+ [LR]) +"
                                             "([0-9.]+ [LR])\n")))
        << d.table;
    const double held = Signed(m[1]), needed = Signed(m[2]), drift = Signed(m[3]);

    // From the pass that completes the 10 s on the course to the end of the log.
    const std::vector<Row> rows = ReadRows(log);
    double diSum = 0, driftSum = 0, speedSum = 0;
    int n = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].pass < established + 10 * 120 - 1) continue;
        const Row &a = rows[i - 1], &b = rows[i];
        diSum += std::remainder(Di(b.heading) - 90.0, 360);
        const double track = platform::math::Atan2(b.x - a.x, -(b.y - a.y)) * 180 / M_PI;
        driftSum += std::remainder(track - Di(a.heading), 360);
        speedSum += b.speed;
        ++n;
    }
    ASSERT_GT(n, 4000);
    const double airspeed = speedSum / n * 2160; // knots
    EXPECT_NEAR(held, diSum / n, 0.051);
    EXPECT_NEAR(needed,
                platform::math::Asin(20 * platform::math::Sin(-M_PI / 2) / airspeed) * 180 / M_PI,
                0.051);
    EXPECT_NEAR(drift, driftSum / n, 0.051);
    // Into the wind from the left: heading left of the course, the track right of the heading.
    EXPECT_LT(held, -12);
    EXPECT_GT(drift, 12);
    // The picture holds the table and the wind on the map.
    EXPECT_NE(d.svg.find(">wind 360/20</text>"), std::string::npos);
    EXPECT_NE(d.svg.find("<path class=\"gnd\" d=\"M"), std::string::npos);
}

TEST(WindDebrief, TellsAHiddenWindAndTheStandardReceiverFromTheRecord) {
    const Folder windy{
        Fly("Enter 8 wait:100 Esc", {"--wind=random", "--seed=3", "--vor=standard"})};
    const Debriefed d = Debrief(windy.log);
    ASSERT_EQ(d.exitCode, 0) << d.err;
    EXPECT_TRUE(std::regex_search(
        d.table, std::regex("\nWind [0-9]{3}/[0-9]{2}, hidden during the flight; standard VOR "
                            "receiver\n")))
        << d.table;
    const Folder calm{Fly("Enter 8 wait:100 Esc", {"--vor=standard"})};
    EXPECT_NE(Debrief(calm.log).table.find("\nFlown on the standard VOR receiver\n"),
              std::string::npos);
}

TEST(WindDebrief, RefusesARecordThatIsNotOneAndWritesNothing) {
    const Folder folder{Fly("Enter 8 wait:100 Esc", {"--wind=240/15"})};
    const std::string& log = folder.log;
    std::FILE* f = std::fopen((log + ".drill").c_str(), "w");
    std::fputs("drill,seed\n", f);
    std::fclose(f);
    const Debriefed d = Debrief(log);
    EXPECT_EQ(d.exitCode, 2);
    EXPECT_EQ(d.err, "vantorel-debrief: " + log +
                         ".drill: its first line is not the drill record's header\n");
    EXPECT_EQ(d.table, "");
    EXPECT_EQ(d.svg, "");
}

} // namespace
