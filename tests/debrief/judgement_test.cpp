#include "debrief/flights.h"
#include "flightlog/log_reader.h"
#include "judging/drill_kinds.h"
#include "judging/drill_verdict.h"
#include "judging/judgement.h"
#include "model/drill.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::Kind;

namespace {

using namespace debrief_test;

// The needle stands at a whole degree of its own: a ninth of a degree of course error, so the
// error it shows is the true one to within half of that.
constexpr double NeedleStep = 1.0 / 18 + 1e-9;

struct Expected {
    const char* name;
    const char* script;
    size_t intercepts, passages;
    int course, di, angle;
    double overshootLow, overshootHigh;
};

void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

class Judged : public testing::TestWithParam<Expected> {};

TEST_P(Judged, AgreesWithTheLog) {
    const Expected& e = GetParam();
    const std::string path = Fly(e.script);
    const std::vector<Row> rows = ReadRows(path);
    ASSERT_GT(rows.size(), 2000u);

    judging::Judge judge;
    std::string error;
    ASSERT_TRUE(flightlog::ReadLogFile(
        path,
        [&](const flightlog::LogRow& r) {
            judge.Take({r.pass, r.heading, r.distance, r.radial, r.obsCourse, r.cdiDeflection,
                        r.toFromFlag});
        },
        error))
        << error;
    judge.Finish();

    ASSERT_EQ(judge.intercepts().size(), e.intercepts);
    ASSERT_EQ(judge.passages().size(), e.passages);
    for (const judging::Intercept& i : judge.intercepts()) {
        SCOPED_TRACE(testing::Message() << "intercept at pass " << i.establishedPass);
        EXPECT_EQ(i.course, e.course);
        EXPECT_EQ(i.diAtFullScale, e.di);
        EXPECT_EQ(i.angle, e.angle);

        // Came off full scale at that pass, not before.
        bool live = false;
        const Row& first = rows.at(i.fullScalePass);
        EXPECT_LT(std::fabs(CourseError(first, live)), 11 + NeedleStep);
        EXPECT_TRUE(live);
        EXPECT_EQ((long(std::lround(first.heading)) + 180) % 360, i.diAtFullScale);
        if (i.fullScalePass > 0) {
            const double before = CourseError(rows[i.fullScalePass - 1], live);
            EXPECT_TRUE(!live || std::fabs(before) > 11 - NeedleStep);
        }

        // Within 2.5 degrees for 10 s (1200 passes) from the established pass, not just before.
        ASSERT_LE(i.establishedPass + 1200, rows.size());
        for (uint64_t p = i.establishedPass; p < i.establishedPass + 1200; ++p)
            ASSERT_LE(std::fabs(CourseError(rows[p], live)), 2.5 + NeedleStep) << "pass " << p;
        if (i.establishedPass > i.fullScalePass) {
            EXPECT_GT(std::fabs(CourseError(rows[i.establishedPass - 1], live)), 2.5 - NeedleStep);
        }

        // Overshoot: the furthest past the course on the far side from the one it came from.
        const double side = CourseError(first, live) > 0 ? 1 : -1;
        double overshoot = 0;
        size_t within = 0;
        for (uint64_t p = i.fullScalePass; p <= i.endPass; ++p) {
            const double error = CourseError(rows[p], live);
            overshoot = std::max(overshoot, -side * error);
            if (p >= i.establishedPass) within += std::fabs(error) <= 2.5;
        }
        EXPECT_NEAR(i.overshoot, overshoot, NeedleStep);
        EXPECT_GE(i.overshoot, e.overshootLow);
        EXPECT_LE(i.overshoot, e.overshootHigh);
        EXPECT_NEAR(i.shareWithin, double(within) / double(i.endPass - i.establishedPass + 1),
                    0.01);
    }
    // A passage: the closest the aircraft came on a visit within 20 map units of the station,
    // where the ADF needle (reading relativeBearing + 180 from the nose) went from the nose
    // half of the card to the tail half.
    auto ahead = [](const Row& r) {
        return std::fabs(std::remainder(r.relativeBearing + 180, 360)) < 90;
    };
    for (const judging::StationPassage& p : judge.passages()) {
        SCOPED_TRACE(testing::Message() << "passage at pass " << p.closestPass);
        uint64_t first = p.closestPass, last = p.closestPass;
        while (first > 0 && rows[first - 1].distance <= 20) --first;
        while (last + 1 < rows.size() && rows[last + 1].distance <= 20) ++last;
        EXPECT_LE(p.leastDistance, 20);
        EXPECT_EQ(rows.at(p.closestPass).distance, p.leastDistance);
        for (uint64_t q = first; q <= last; ++q) ASSERT_GE(rows[q].distance, p.leastDistance);
        ASSERT_GT(p.abeamPass, first);
        ASSERT_LE(p.abeamPass, last);
        EXPECT_TRUE(ahead(rows[p.abeamPass - 1]));
        EXPECT_FALSE(ahead(rows[p.abeamPass]));
        for (uint64_t q = first; q < p.abeamPass; ++q) ASSERT_TRUE(ahead(rows[q])) << "pass " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedFlights, Judged,
    testing::Values(Expected{"Clean45", Clean45, 1, 0, 90, 135, 45, 0, 0.5},
                    Expected{"Overshoot90", Overshoot90, 1, 0, 90, 180, 90, 3, 8},
                    Expected{"NeverIntercepts", NeverIntercepts, 0, 0, 0, 0, 0, 0, 0},
                    Expected{"StationPassage", StationPassage, 1, 1, 270, 270, 0, 0, 0.5},
                    Expected{"PassageObsUntouched", PassageObsUntouched, 1, 1, 90, 270, 180, 0,
                             0.5}),
    [](const testing::TestParamInfo<Expected>& info) { return std::string(info.param.name); });

// A small hand-made stretch: the needle comes in and holds; 10 s at 12 passes a second.
TEST(Judge, EstablishedNeedsTheWholeHoldWithoutABreak) {
    judging::JudgementRules rules;
    rules.passRate = 12;
    for (bool broken : {false, true}) {
        judging::Judge judge(rules);
        uint64_t pass = 0;
        auto take = [&](double deviation) {
            // FROM on 090 with the radial deviation degrees off: the needle 9 per degree.
            judge.Take({pass++, 270, 100, 90 + deviation, 90, (deviation + 180) * 9, 'f'});
        };
        for (int i = 0; i < 5; ++i) take(12 - i);
        for (int i = 0; i < 119; ++i) take(1);
        take(broken ? 3 : 1);
        for (int i = 0; i < 130; ++i) take(-1);
        judge.Finish();
        ASSERT_EQ(judge.intercepts().size(), 1u) << broken;
        const judging::Intercept& i = judge.intercepts()[0];
        EXPECT_EQ(i.fullScalePass, 2u);
        EXPECT_EQ(i.establishedPass, broken ? 125u : 5u);
        EXPECT_NEAR(i.overshoot, 1, 1e-9);
    }
}

} // namespace

namespace {

// The standard receiver shows NAV abeam too: north of the station with the OBS on 270, flying
// west across the 360 radial 500 map units out gives TO, NAV, FROM, and no station passage.
TEST(Judge, NavAbeamOnTheStandardReceiverIsNoStationPassage) {
    const struct {
        const char* script;
        size_t passages;
    } cases[] = {
        {"Enter +*90 4*10 wait:80 6*10 8*20 wait:2500 4*10 wait:80 6*10 wait:1500 Esc", 0},
        {StationPassage, 1},
    };
    for (const auto& c : cases) {
        const std::string path = Fly(c.script, {"--vor=standard"});
        std::string flags;
        judging::Judge judge;
        std::string error;
        ASSERT_TRUE(flightlog::ReadLogFile(
            path,
            [&](const flightlog::LogRow& r) {
                judge.Take({r.pass, r.heading, r.distance, r.radial, r.obsCourse, r.cdiDeflection,
                            r.toFromFlag});
                if (flags.empty() || flags.back() != r.toFromFlag) flags += r.toFromFlag;
            },
            error))
            << error;
        judge.Finish();
        EXPECT_NE(flags.find("tnf"), std::string::npos) << flags;
        EXPECT_EQ(judge.passages().size(), c.passages) << c.script;
    }
}

} // namespace

namespace {

// An inbound drill ends over the station, and so does its course's stretch: what reads the
// course's judgement as the flight goes on (the debrief's wind figures) stops there with it.
TEST(DrillCourse, AnInboundDrillsStretchOnTheCourseEndsOverTheStation) {
    const model::DrillStart start = judging::DrillStartFor(Kind("vor-inbound"), 2);
    judging::DrillJudge drill(start, 120);
    const double heading = std::fmod(start.course + 180.0, 360.0); // the screen's direction
    uint64_t pass = 1;
    bool establishedInbound = false;
    for (double distance = 300; distance > 0; distance -= 0.04, ++pass) {
        drill.Take({pass, heading, distance, double(start.judgedRadial), 0.04});
        establishedInbound = establishedInbound || drill.LiveCourseJudgement().established();
    }
    EXPECT_TRUE(establishedInbound);
    EXPECT_FALSE(drill.LiveCourseJudgement().established());
    // Flown on past the station and round, nothing more is judged.
    for (int i = 0; i < 2000; ++i, ++pass)
        drill.Take({pass, std::fmod(heading + i * 0.1, 360.0), 5.0 + i * 0.04,
                    double((start.judgedRadial + 180) % 360), 0.04});
    EXPECT_FALSE(drill.LiveCourseJudgement().established());
}

} // namespace
