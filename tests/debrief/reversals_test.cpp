// Reversals: flights flown by the trainer's keys, counted by the debrief, each one it lists
// held against the log; and a drill's verdict counting those of its course.
#include "debrief/flights.h"
#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

using testing_support::Kind;

namespace {

using namespace debrief_test;

struct Flight {
    const char* name;
    const char* script;
    size_t reversals;
};

void PrintTo(const Flight& f, std::ostream* os) {
    *os << f.name;
}

// From the start on the 090 radial, the OBS put 6 degrees left of it (the needle left), at a
// slow speed; or 10 degrees for the README's intercept.
const Flight Flights[] = {
    {"CleanIntercept", "Enter -*5 8*10 4*5 wait:107 5 wait:30 6*5 wait:87 5 wait:2000 Esc", 0},
    {"AwayFromTheNeedleFor4s", "Enter -*3 8 6 wait:479 4 wait:600 Esc", 1},
    {"AwayFromTheNeedleFor2s", "Enter -*3 8 6 wait:239 4 wait:600 Esc", 0},
    {"TwoInOneFlight", "Enter -*3 8 6 wait:479 4 4 wait:479 6 wait:300 6 wait:479 4 wait:300 Esc",
     2},
    // Turned round, away from the course's direction: the needle reads the other way, and the
    // turn towards it takes the aircraft away from the course.
    {"TowardsAReversedNeedle", "Enter -*3 6*10 wait:174 4*10 8 4 wait:599 6 wait:300 Esc", 1},
};

class Reversals : public testing::TestWithParam<Flight> {};

TEST_P(Reversals, TheDebriefCountsAndListsThemAsTheLogHasThem) {
    const Flight& f = GetParam();
    const std::string log = Fly(f.script);
    const std::string svg = log + ".svg";
    const auto r = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {log, "-o", svg});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<Row> rows = ReadRows(log);

    std::vector<std::smatch> listed;
    const std::regex line(R"(   pass (\d+) \(\S+\): a (left|right) turn away from the (\d+) )"
                          R"(course, ([0-9.]+) deg off it \(needle (left|right)\); DI \d+, )"
                          R"(for ([0-9.]+) s)");
    std::istringstream out(r.out);
    size_t lines = 0;
    for (std::string l; std::getline(out, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
        ++lines;
        SCOPED_TRACE(l);
        const uint64_t pass = std::stoull(m[1]);
        const int turn = m[2] == "right" ? 1 : -1;
        ASSERT_LT(pass + 360, rows.size());
        // The heading turns that way from the pass listed on, for 3 s at least, the needle
        // more than 2.5 degrees off the course the whole time, on the side listed.
        for (uint64_t p = pass; p < pass + 360; ++p) {
            const double turned = std::remainder(rows[p].heading - rows[p - 1].heading, 360.0);
            EXPECT_EQ(turned > 0 ? 1 : -1, turn) << "pass " << p;
            bool live = false;
            const double error = CourseError(rows[p], live);
            EXPECT_TRUE(live) << "pass " << p;
            EXPECT_GT(std::fabs(error), 2.5) << "pass " << p;
            EXPECT_EQ(error > 0 ? "left" : "right", m[5].str()) << "pass " << p;
        }
        EXPECT_EQ(std::stoi(m[3]), int(rows[pass].obs));
        EXPECT_GE(std::stod(m[6]), 3.0);
    }
    EXPECT_EQ(lines, f.reversals);
    if (f.reversals)
        EXPECT_NE(r.out.find("Reversals (a turn away from the course held 3 s, more than 2.5 deg "
                             "off it): " +
                             std::to_string(f.reversals) + "\n"),
                  std::string::npos)
            << r.out;
    else
        EXPECT_NE(r.out.find("No reversal.\n"), std::string::npos) << r.out;
    // Each marked on the track.
    const std::string picture = testing_support::ReadFile(svg);
    size_t marks = 0;
    for (size_t at = 0; (at = picture.find("class=\"reversal\"", at)) != std::string::npos; ++at)
        ++marks;
    EXPECT_EQ(marks, f.reversals);
}

INSTANTIATE_TEST_SUITE_P(Flights, Reversals, testing::ValuesIn(Flights),
                         [](const auto& info) { return std::string(info.param.name); });

// A drill counts them on its course, whatever the OBS shows, and its verdict tells how many,
// not graded.
TEST(DrillReversals, AreCountedOnTheDrillsCourseAndToldNotGraded) {
    const model::DrillStart start = judging::DrillStartFor(Kind("vor-outbound"), 1);
    const auto fly = [&](double turnRate) {
        judging::DrillJudge drill(start, 120);
        // Out on a radial 5 degrees clockwise of the course, the course on the left; flying
        // the course's direction and turning for 4 s.
        double heading = std::fmod(start.course + 180.0, 360.0);
        for (uint64_t pass = 1; pass <= 1200; ++pass) {
            if (pass > 600 && pass <= 1080) heading = std::fmod(heading + turnRate + 360, 360.0);
            drill.Take({pass, heading, 300, double(start.judgedRadial + 5), 0.04});
        }
        return drill.Verdict();
    };
    const judging::DrillVerdict away = fly(0.1), towards = fly(-0.1);
    EXPECT_EQ(away.reversals, 1u);
    EXPECT_EQ(towards.reversals, 0u);
    const std::vector<std::string> lines = judging::VerdictLines(away);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              "  note  reversals, not graded                   1, at 0:05");
    // Not graded: the verdict is the same either way.
    EXPECT_EQ(away.passed, towards.passed);

    judging::DrillVerdict many = towards;
    many.reversals = 4;
    many.reversalSeconds = {42, 70, 115, 130};
    EXPECT_EQ(judging::VerdictLines(many)[lines.size() - 2],
              "  note  reversals, not graded                   4, the first at 0:42");
    many.reversals = 2;
    many.reversalSeconds = {42, 70};
    EXPECT_EQ(judging::VerdictLines(many)[lines.size() - 2],
              "  note  reversals, not graded                   2, at 0:42 and 1:10");
    EXPECT_EQ(judging::VerdictLines(towards)[lines.size() - 2],
              "  note  reversals, not graded                   none");
}

// A hold counts them from the station on: the way to it is flown to the station, not on the
// course, and the same turn away there is none.
TEST(DrillReversals, AHoldCountsThemFromTheStationOn) {
    const model::DrillStart start = judging::DrillStartFor(Kind("hold"), 1);
    judging::DrillJudge drill(start, 120);
    uint64_t pass = 0;
    // Out on a radial 5 degrees clockwise of the hold's, flying the course's direction and
    // turning away from it for 4 s.
    const auto turnAway = [&] {
        double heading = std::fmod(start.course + 180.0, 360.0);
        for (int i = 1; i <= 1200; ++i) {
            if (i > 600 && i <= 1080) heading = std::fmod(heading + 359.9, 360.0);
            drill.Take({++pass, heading, 300, double(start.judgedRadial + 5), 0.04});
        }
    };
    turnAway();
    EXPECT_EQ(drill.Verdict().reversals, 0u);
    // Straight over the station along the radial, and out again.
    const double in = std::fmod(start.judgedRadial + 180.0, 360.0);
    for (int d = -200; d <= 200; ++d)
        drill.Take({++pass, std::fmod(start.course + 180.0, 360.0), double(std::abs(d)),
                    d < 0 ? double(start.judgedRadial) : in, 0.5});
    turnAway();
    EXPECT_EQ(drill.Verdict().reversals, 1u);
}

} // namespace
