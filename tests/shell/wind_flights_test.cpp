// Wind and the standard receiver flown through the program: calm air is every flight as it
// always was, each logged position in a wind is the flight step plus the wind step, the same
// paced or not; a random wind is the seed's and told only when the flight ends; the standard
// receiver changes nothing inside the windows; a drill's VOR starts pegged.
#include "judging/drill_kinds.h"
#include "model/drill.h"
#include "model/wind.h"
#include "panel/shown_copies.h"
#include "panel/vor_display.h"
#include "platform/math/trig.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "shell/drill_run.h"
#include "shell/program.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunResult;

struct Output {
    RunResult run;
    std::string log, screen, record;
    bool recorded;
};

// A headless run with its log and last screen in a fresh folder.
Output Fly(std::vector<std::string> env, const std::vector<std::string>& options = {}) {
    const std::string dir = testing_support::TempDir();
    env.push_back("VANTOREL_TRACE=" + dir + "/log.csv");
    env.push_back("VANTOREL_SCREENSHOT=" + dir + "/last.png");
    Output o{RunProgram(env, options), ReadFile(dir + "/log.csv"), ReadFile(dir + "/last.png"),
             ReadFile(dir + "/log.csv.drill"),
             testing_support::FilesIn(dir).count("log.csv.drill") > 0};
    for (const char* name : {"/log.csv", "/last.png", "/log.csv.drill"})
        std::remove((dir + name).c_str());
    std::remove(dir.c_str());
    return o;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Row {
    double x, y, heading, speed;
};

std::vector<Row> Rows(const std::string& log) {
    std::vector<Row> rows;
    const std::vector<std::string> lines = Lines(log);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f;
        std::istringstream in(lines[i]);
        for (std::string cell; std::getline(in, cell, ',');) f.push_back(cell);
        rows.push_back({std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5])});
    }
    return rows;
}

// The pinned flights of unchanged_flights_test.cpp, without their screenshots on the way.
const struct {
    const char* adapter;
    const char* keys;
} PinnedFlights[] = {
    {"vga", "Enter 8*3 6*6 wait:200 - - wait:100 Esc"},
    {"ega", "Enter 6*10 wait:180 5 8*8 wait:400 + F3 wait:600 Space Esc"},
    {"hercules", "Enter 2*4 6*30 wait:300 0 4*15 wait:120 Esc"},
    {"vga", "x Esc"},
    {"cga", "Enter Esc"},
};

TEST(CalmAir, IsEveryFlightAsWithoutAWindAndWritesNoRecord) {
    for (const auto& f : PinnedFlights) {
        SCOPED_TRACE(std::string(f.adapter) + ": " + f.keys);
        const std::vector<std::string> env = {std::string("VANTOREL_ADAPTER=") + f.adapter,
                                              std::string("VANTOREL_KEYS=") + f.keys};
        const Output plain = Fly(env);
        ASSERT_EQ(plain.run.exitCode, 0) << plain.run.err;
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{"--wind=270/0"}, {"--wind=calm", "--vor=classic"}}) {
            const Output calm = Fly(env, options);
            EXPECT_EQ(calm.run.exitCode, 0);
            EXPECT_EQ(calm.run.err, "");
            EXPECT_EQ(calm.run.out, plain.run.out);
            EXPECT_TRUE(calm.log == plain.log);
            EXPECT_TRUE(calm.screen == plain.screen);
            EXPECT_FALSE(calm.recorded);
        }
    }
}

// The flight step's move, then the wind's step, as the wind is worked out at the start.
TEST(WindyFlight, EachLoggedPositionIsTheFlightStepPlusTheWindStep) {
    const struct {
        const char* adapter;
        double aspect;
    } adapters[] = {{"vga", 1.0}, {"ega", 0.775}, {"hercules", 0.75}};
    const model::Wind winds[] = {{45, 20}, {135, 35}, {225, 10}, {315, 50}, {360, 50}, {90, 50}};
    const std::string keys = "Enter 8*5 6*3 wait:150 4*6 wait:150 2*9 5 wait:100 Esc";
    for (const auto& a : adapters) {
        for (const model::Wind& w : winds) {
            const std::string wind = std::to_string(w.from) + "/" + std::to_string(w.knots);
            SCOPED_TRACE(std::string(a.adapter) + " " + wind);
            const Output o = Fly({std::string("VANTOREL_ADAPTER=") + a.adapter,
                                  "VANTOREL_KEYS=" + keys, "VANTOREL_WIND=" + wind});
            ASSERT_EQ(o.run.exitCode, 0) << o.run.err;
            const double d = w.knots / 2160.0, t = (w.from + 180) * 0.0174532925;
            const double windX = d * platform::math::Sin(t),
                         windY = -d * platform::math::Cos(t) * a.aspect;
            const std::vector<Row> rows = Rows(o.log);
            ASSERT_GT(rows.size(), 400u);
            // Pass 0 is the first full draw's step, from the start at (50, 0), heading 270.
            Row before{50, 0, 270, 0};
            size_t wrong = 0;
            for (const Row& r : rows) {
                const double m = (std::round(before.heading) + 90) * 0.0174532925;
                const double x = (before.x + platform::math::Cos(m) * r.speed) + windX;
                const double y = (before.y + platform::math::Sin(m) * r.speed * a.aspect) + windY;
                wrong += r.x != x || r.y != y;
                before = r;
            }
            EXPECT_EQ(wrong, 0u);
            // The wind blows the aircraft downwind of where it would be in calm air.
            const Output calm =
                Fly({std::string("VANTOREL_ADAPTER=") + a.adapter, "VANTOREL_KEYS=" + keys});
            const Row still = Rows(calm.log).back(), blown = rows.back();
            const double n = double(rows.size());
            EXPECT_NEAR(blown.x - still.x, n * windX, 0.01 + std::fabs(windX) * n * 1e-6);
            EXPECT_NEAR(blown.y - still.y, n * windY, 0.01 + std::fabs(windY) * n * 1e-6);
        }
    }
}

// A paced run in a real window and an unpaced headless one: the wind is a step a pass.
TEST(WindyFlight, IsTheSameFlightPacedOrNot) {
    const std::string dir = testing_support::TempDir();
    testing_support::XServer x(dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");
    std::vector<std::string> window = {"VANTOREL_VIDEO=window", "DISPLAY=" + x.display,
                                       "VANTOREL_PASS_RATE=1000"};
    for (const char* pass : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) window.push_back(std::string(pass) + "=" + v);
    const std::vector<std::string> flight = {"VANTOREL_KEYS=Enter 8*4 6*2 wait:600 5 wait:300 Esc",
                                             "VANTOREL_WIND=300/25"};
    std::vector<std::string> paced = flight;
    paced.insert(paced.end(), window.begin(), window.end());
    const Output p = Fly(paced), u = Fly(flight);
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(u.run.exitCode, 0) << u.run.err;
    EXPECT_GT(Lines(u.log).size(), 900u);
    EXPECT_TRUE(p.log == u.log);
    std::remove((dir + "/xvfb.log").c_str());
    std::remove(dir.c_str());
}

// The wind's figures, as the verdict and the reveal write them.
std::string Told(const model::Wind& w) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d/%02d", w.from, w.knots);
    return text;
}

TEST(RandomWind, IsTheSeedsAndToldOnlyWhenTheFlightEnds) {
    const std::string keys = "VANTOREL_KEYS=Enter 8*4 wait:300 Esc";
    const Output a = Fly({keys, "VANTOREL_WIND=random", "VANTOREL_SEED=4711"});
    const Output b = Fly({keys}, {"--wind=random", "--seed=4711"});
    ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
    EXPECT_TRUE(a.log == b.log);
    EXPECT_EQ(a.run.out, b.run.out);
    const std::string told = Told(model::RandomWind(4711));
    const std::vector<std::string> lines = Lines(a.run.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Wind hidden, seed 4711");
    EXPECT_EQ(lines.back(), "Wind " + told + ", drawn from seed 4711");
    EXPECT_EQ(a.run.out.find(told), a.run.out.rfind(told)); // in the last line only
    EXPECT_NE(a.record.find(",4711,120,,,,,,,random,"), std::string::npos) << a.record;
    // Another seed, another wind; quitting on the title page flies no wind to tell.
    EXPECT_FALSE(a.log == Fly({keys, "VANTOREL_WIND=random", "VANTOREL_SEED=4712"}).log);
    const Output quit = Fly({"VANTOREL_KEYS=Esc", "VANTOREL_WIND=random", "VANTOREL_SEED=4711"});
    EXPECT_EQ(quit.run.out.find(told), std::string::npos);

    // Without a seed one is drawn and shown, and the wind told is that seed's.
    const Output drawn = Fly({keys, "VANTOREL_WIND=random"});
    const std::vector<std::string> d = Lines(drawn.run.out);
    ASSERT_EQ(d.front().rfind("Wind hidden, seed ", 0), 0u) << d.front();
    const uint64_t seed = std::stoull(d.front().substr(18));
    EXPECT_EQ(d.back(), "Wind " + Told(model::RandomWind(seed)) + ", drawn from seed " +
                            std::to_string(seed));
}

TEST(RandomWind, OfADrillIsDrawnFromTheDrillsSeedAndToldWithTheVerdict) {
    const Output o = Fly({"VANTOREL_KEYS=Enter 8 wait:200 Esc"},
                         {"--drill=vor-inbound", "--seed=31", "--wind=random"});
    ASSERT_EQ(o.run.exitCode, 0) << o.run.err;
    const model::Wind w = model::RandomWind(31);
    const std::vector<std::string> lines = Lines(o.run.out);
    const std::string headline = lines.front();
    EXPECT_EQ(headline.substr(headline.size() - 13), "; wind hidden");
    EXPECT_EQ(o.run.out.find(Told(w)), o.run.out.rfind(Told(w)));
    EXPECT_NE(o.run.out.find("\n  wind  from " + std::to_string(w.from) + " degrees at " +
                             std::to_string(w.knots) + " knots"),
              std::string::npos)
        << o.run.out;
    EXPECT_NE(o.record.find(",random," + std::to_string(w.from) + "," + std::to_string(w.knots) +
                            ",classic,"),
              std::string::npos)
        << o.record;
}

TEST(GivenWind, IsToldWithTheTaskAndKeptInTheRecord) {
    const Output drill = Fly({"VANTOREL_KEYS=Esc"},
                             {"--drill=vor-outbound", "--seed=1", "--wind=0/8", "--vor=standard"});
    EXPECT_EQ(Lines(drill.run.out).front(),
              "Drill vor-outbound, seed 1: intercept the 110 radial outbound; wind 360/08, "
              "standard VOR receiver");
    EXPECT_NE(drill.record.find(",given,360,8,standard,"), std::string::npos) << drill.record;
    const Output free = Fly({"VANTOREL_KEYS=Esc", "VANTOREL_WIND=240/15"});
    EXPECT_EQ(Lines(free.run.out).front(), "Wind 240/15");
    EXPECT_EQ(free.record, std::string(judging::DrillRecordHeader) +
                               "\n,,120,,,,,,,given,240,15,classic,classic,\n");
}

TEST(GivenWind, ItsRecordIsTakenAwayByAPlainFlightIntoTheSameLog) {
    const std::string dir = testing_support::TempDir(), log = "VANTOREL_TRACE=" + dir + "/log.csv";
    ASSERT_EQ(RunProgram({"VANTOREL_KEYS=Esc", log, "VANTOREL_WIND=240/15"}).exitCode, 0);
    ASSERT_NE(ReadFile(dir + "/log.csv.drill"), "");
    ASSERT_EQ(RunProgram({"VANTOREL_KEYS=Esc", log}).exitCode, 0);
    EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{"log.csv"});
    // So is a drill's record of before winds; a file that is no record stays.
    for (const std::string& text :
         {std::string(judging::DrillOnlyRecordHeader) + "\n", std::string("notes\n")}) {
        std::FILE* f = std::fopen((dir + "/log.csv.drill").c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        ASSERT_EQ(RunProgram({"VANTOREL_KEYS=Esc", log}).exitCode, 0);
        EXPECT_EQ(ReadFile(dir + "/log.csv.drill"), text == "notes\n" ? text : "");
    }
    std::remove((dir + "/log.csv.drill").c_str());
    std::remove((dir + "/log.csv").c_str());
    std::remove(dir.c_str());
}

TEST(StandardReceiver, FliesAsTheClassicOneInsideTheWindows) {
    // East out along the 090 radial, weaving within its window; the OBS set to the radial.
    const std::vector<std::string> env = {
        "VANTOREL_KEYS=Enter 8*6 6 wait:40 5 wait:200 4 wait:80 5 wait:200 + + - - wait:100 Esc"};
    const Output classic = Fly(env), standard = Fly(env, {"--vor=standard"});
    ASSERT_EQ(standard.run.exitCode, 0) << standard.run.err;
    EXPECT_TRUE(standard.log == classic.log);
    EXPECT_TRUE(standard.screen == classic.screen);
    EXPECT_NE(standard.record.find(",calm,,,standard,"), std::string::npos) << standard.record;
    // It is: every logged radial within the FROM window of the logged OBS course.
    const std::vector<std::string> lines = Lines(classic.log);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f;
        std::istringstream in(lines[i]);
        for (std::string cell; std::getline(in, cell, ',');) f.push_back(cell);
        EXPECT_LE(std::fabs(std::remainder(std::stod(f[8]) - std::stod(f[10]), 360)), 11)
            << lines[i];
    }
}

// Whether the screen is yellow (the needle's colour) at or next to a point.
bool YellowNear(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (platform::ScreenPixels()[(y + dy) * platform::ScreenWidth() + x + dx] == 14)
                return true;
    return false;
}

// A drill that starts outside both windows shows the needle pegged where the course lies and
// the flag of the nearer window, worked out here from the map: the course is the line through
// the station along the OBS course.
TEST(DrillStart, ShowsTheNeedlePeggedOnTheSideOfTheCourseWithTheNearerWindowsFlag) {
    int outside = 0;
    std::set<std::pair<char, bool>> seen; // flag, course to the left
    for (model::DrillKind kind : judging::EveryDrillKind()) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            const model::DrillStart s = judging::DrillStartFor(kind, seed);
            const double obs = s.obsCourse / 57.29577951308232;
            const double alongX = platform::math::Sin(obs),
                         alongY = -platform::math::Cos(obs); // y grows down
            const double ahead = alongX * s.x + alongY * s.y;
            const double across = alongX * s.y - alongY * s.x; // > 0: right of the course
            const double off =
                platform::math::Atan2(std::fabs(across), std::fabs(ahead)) * 57.29577951308232;
            if (off <= 11.5) continue; // inside a window: the needle shows the course error
            ++outside;
            SCOPED_TRACE(std::string(judging::DrillName(kind)) + " seed " + std::to_string(seed));
            shell::ChooseDrill(s);
            testing_support::StartFlying(9, "Esc");
            shell::RunPass();
            const char flag = ahead > 0 ? 'f' : 't';
            seen.insert({flag, across > 0});
            EXPECT_EQ(panel::shownToFromFlag, flag);
            // Right of the course, the course lies left: the needle swung left, full scale.
            const double full = across > 0 ? 1719 : 1521;
            EXPECT_EQ(panel::shownCdiDeflection, full);
            const panel::ScreenPoint end = panel::vorNeedleEnd, pivot = panel::VorNeedlePivot();
            EXPECT_EQ(end.x<pivot.x, across> 0);
            EXPECT_EQ(end.x, panel::VorNeedleEndFor(full).x);
            EXPECT_EQ(end.y, panel::VorNeedleEndFor(full).y);
            // Drawn in yellow, out from the pivot.
            EXPECT_TRUE(YellowNear((3 * pivot.x + end.x) / 4, (3 * pivot.y + end.y) / 4));
        }
    }
    EXPECT_GT(outside, 24);
    EXPECT_EQ(seen.size(), 4u);
    shell::ChooseDrill(std::nullopt);
}

} // namespace
