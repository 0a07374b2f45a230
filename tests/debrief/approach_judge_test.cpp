// An approach's judge fed a straight-in flight down its final course, the altitude flown by a
// small plan: each criterion's limit passed and missed by a foot or a pass, and the approach's
// task read back from its words.
#include "judging/approach_judge.h"
#include "judging/approach_text.h"
#include "model/approach_procedure.h"
#include "model/drill.h"
#include "platform/math/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using judging::Criterion;
namespace criteria = judging::criteria;

// FAF 1.5 DME at 1200 ft, MDA 800 ft, missed approach to 1500 ft, final course 270: the radial
// is 090, the aircraft at y = 0 flying west.
constexpr model::Approach Straight = {270, 15, 1200, 800, 1500};

struct Plan {
    double lowestBefore = 1200; // feet: dips to it halfway to the FAF
    double levelAt = 800;       // feet: the MDA flown
    double bumpTo = 0;          // feet: climbs to it once level at the MDA, then back
    double missedAfter = 0;     // seconds from abeam the station to the climb
    double levelOff = 1500;     // feet: the missed approach levelled at
    double across = 0;          // map units off the course, from the first DME to the second
    double acrossFrom = 1.5, acrossTo = 1.0;
    double groundAt = NAN; // seconds from the start: the altitude set to 0 there
};

// Flies 4.8 map units a second from 2.0 DME inbound, on past the station, 120 passes a second;
// the vertical speed changes as a pilot's keys would change it. The judge's figures after.
judging::ApproachJudge Fly(const Plan& plan) {
    judging::ApproachJudge judge(Straight, false, 120);
    double altitude = 1200, verticalSpeed = 0, x = 400;
    bool dipped = false, atMda = false, bumped = false, missed = false;
    uint64_t mapPass = 0;
    for (uint64_t pass = 1; pass <= 240 * 120; ++pass) {
        const double dme = std::fabs(x);
        if (x < 350 && x > 300 && !atMda) altitude = 1200; // back at it before the FAF
        if (!dipped && x < 350) {
            dipped = true;
            altitude = plan.lowestBefore;
        }
        if (x <= 300 && !atMda && verticalSpeed == 0) verticalSpeed = -700;
        if (!atMda && verticalSpeed < 0 && altitude + verticalSpeed / 7200 < plan.levelAt) {
            verticalSpeed = 0;
            atMda = true;
        }
        if (atMda && plan.bumpTo && !bumped && x < 100) {
            bumped = true;
            altitude = plan.bumpTo;
        }
        if (atMda && bumped && x < 90 && !missed) altitude = plan.levelAt;
        if (x - 0.04 <= 0 && !mapPass) mapPass = pass; // abeam the station after the move
        if (mapPass && !missed && double(pass - mapPass) >= plan.missedAfter * 120) {
            missed = true;
            verticalSpeed = 1000;
        }
        if (missed && verticalSpeed > 0 && altitude + verticalSpeed / 7200 > plan.levelOff)
            verticalSpeed = 0;
        altitude += verticalSpeed / 7200;
        if (double(pass) >= plan.groundAt * 120) altitude = 0;
        const double y =
            dme <= plan.acrossFrom * 200 && dme > plan.acrossTo * 200 ? plan.across : 0;
        const double distance = std::sqrt(x * x + y * y);
        const double radial =
            std::fmod(platform::math::Atan2(x, -y) * model::DegreesPerRadian + 360, 360);
        judge.Take({pass, 90, distance, radial == 0 ? 360 : radial, 0.04, x - 0.04, y, altitude,
                    verticalSpeed});
        x -= 0.04;
    }
    return judge;
}

const judging::CriterionResult& Result(const std::vector<judging::CriterionResult>& results,
                                       const Criterion& c) {
    for (const auto& r : results)
        if (r.criterion == &c) return r;
    static const judging::CriterionResult none{};
    ADD_FAILURE() << "no result";
    return none;
}

TEST(ApproachJudge, PassesEachLimitToTheFootAndFailsItPast) {
    const struct {
        const char* name;
        Plan plan;
        const Criterion& criterion;
        bool passed;
    } cases[] = {
        {"not below the FAF altitude less 100",
         {.lowestBefore = 1100},
         criteria::BelowBeforeFaf,
         true},
        {"a foot below that", {.lowestBefore = 1099}, criteria::BelowBeforeFaf, false},
        {"the FAF altitude less 100 once joined",
         {.lowestBefore = 1100},
         criteria::FafAltitude,
         true},
        {"a foot below it", {.lowestBefore = 1099}, criteria::FafAltitude, false},
        {"level at the MDA", {}, criteria::Mda, true},
        {"a foot below it", {.levelAt = 799}, criteria::Mda, false},
        {"up to 100 ft above it", {.bumpTo = 900}, criteria::Mda, true},
        {"a foot more", {.bumpTo = 901}, criteria::Mda, false},
        {"the missed approach begun at 5 s", {.missedAfter = 5}, criteria::MissedBegun, true},
        {"a pass later", {.missedAfter = 5 + 1 / 120.0}, criteria::MissedBegun, false},
        {"levelled 100 ft above", {.levelOff = 1600}, criteria::MissedLevel, true},
        {"a foot higher", {.levelOff = 1601}, criteria::MissedLevel, false},
        // 35 map units off from 1.5 to 1.0 DME: beyond 8.25 degrees inside 1.2, 15% of the final;
        // 25 off: within it. 45 off at 1.0 DME for a second: past 11 degrees, 2% of it.
        {"the final off course 15% of it", {.across = 35}, criteria::CourseFromFaf, false},
        {"off, within it", {.across = 25}, criteria::CourseFromFaf, true},
        {"past full scale for a second",
         {.across = 45, .acrossFrom = 1.02, .acrossTo = 1.0},
         criteria::RadialFullScale,
         false},
    };
    for (const auto& c : cases) {
        const auto results = Fly(c.plan).Criteria();
        EXPECT_EQ(Result(results, c.criterion).passed, c.passed) << c.name;
    }
    // The plan flown right passes each.
    for (const auto& r : Fly({}).Criteria()) EXPECT_TRUE(r.passed) << r.criterion->name;
}

// The ground ends the judging: what came after it is never reached, and the figures say so.
TEST(ApproachJudge, EndsAtTheGround) {
    const judging::ApproachJudge judge = Fly({.groundAt = 60});
    const judging::ApproachFigures& f = judge.Figures();
    EXPECT_TRUE(f.ground);
    EXPECT_EQ(judge.LastPass(), 60u * 120);
    EXPECT_TRUE(f.fafCrossed);
    EXPECT_FALSE(f.mapReached);
    // From the FAF on, each criterion is told as the ground ended it.
    bool fromFaf = false;
    for (judging::CriterionResult r : judge.Criteria()) {
        fromFaf = fromFaf || r.criterion == &criteria::CourseFromFaf;
        judging::TellApproach(Straight, f, r);
        EXPECT_EQ(r.told.find("flew into the ground") != std::string::npos, fromFaf) << r.told;
    }
    EXPECT_EQ(judging::ApproachProgressLines(judge.Progress(), Straight),
              (std::vector<std::string>{"flew into the ground", "drill failed: Esc ends it"}));
}

// Every approach's task names its numbers so that they read back from it.
TEST(ApproachTask, ReadsBackTheNumbersItNames) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        const model::DrawnApproach d = model::DrawApproach(seed);
        for (const bool ndb : {false, true}) {
            const std::string task = judging::ApproachTask(ndb, d.approach, d.compass);
            const auto back = judging::ApproachOfTask(task);
            ASSERT_TRUE(back) << task;
            EXPECT_EQ(*back, d.approach) << task;
        }
    }
    EXPECT_EQ(judging::ApproachTask(true, model::DrawApproach(2).approach, 80),
              "NDB approach: final bearing 260 to the station, FAF 1.3 DME at 1300 ft, MDA 1000 "
              "ft, MAP at the station, missed approach climb on 260 to 1400 ft; full procedure "
              "from over the station at 1800 ft, outbound to 1.8 DME, procedure turn south");
    for (const char* task : {"", "hold at the station on the 080 radial, right turns",
                             "VOR approach: final course 270 to the station, FAF 1.5 DME"})
        EXPECT_FALSE(judging::ApproachOfTask(task)) << task;
}

} // namespace
