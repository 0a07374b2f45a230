// "Where am I?" judged: a mark against where the aircraft stood, and the rounds' course from
// the keys and the pointer's marks.
#include "judging/orientation_judge.h"
#include "judging/orientation_text.h"
#include "model/drill.h"
#include "platform/math/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using judging::OrientationJudge;

constexpr int Enter = 13;

// A mark `off` degrees round from the aircraft's radial and `further` map units out, to the
// nearest map unit as marks are.
struct Mark {
    int x, y;
};
Mark MarkOff(const model::OrientationRound& at, double off, double further) {
    const double radial = model::BearingOf(at.x, at.y);
    const model::MapPoint p =
        model::PointOnRadial(radial + off, platform::math::Hypot(at.x, at.y) + further);
    return {int(std::lround(p.x)), int(std::lround(p.y))};
}

TEST(GradeMark, TheRadialWithinTenDegreesAndTheDistanceWithinTwentyMapUnitsOrFifteenPercent) {
    const model::OrientationRound near{100, 0, 0}, far{-283, -283, 0}; // DME 0.50 and 2.00
    const struct {
        const char* what;
        model::OrientationRound at;
        double off, further;
        bool passed;
    } cases[] = {
        {"exact, near", near, 0, 0, true},
        {"exact, far", far, 0, 0, true},
        {"9 degrees off, near", near, 9, 0, true},
        {"11 degrees off, near", near, 11, 0, false},
        {"9 degrees off, far", far, -9, 0, true},
        {"11 degrees off, far", far, -11, 0, false},
        {"15 map units out, near", near, 0, 15, true},
        {"25 map units in, near", near, 0, -25, false},
        // 15% of 400 map units is 60, more than 20.
        {"25 map units out, far", far, 0, 25, true},
        {"55 map units in, far", far, 0, -55, true},
        {"65 map units out, far", far, 0, 65, false},
        // The right distance on the reciprocal radial: the TO/FROM sense read the wrong way.
        {"the reciprocal radial, near", near, 180, 0, false},
        {"the reciprocal radial, far", far, 180, 0, false},
    };
    for (const auto& c : cases) {
        const Mark m = MarkOff(c.at, c.off, c.further);
        const judging::MarkGrade g = judging::GradeMark(c.at, m.x, m.y);
        EXPECT_EQ(g.passed, c.passed) << c.what;
        // The marks are whole map units: the errors are near those asked for.
        EXPECT_NEAR(g.radialError, std::fabs(c.off), 0.6) << c.what;
        EXPECT_NEAR(g.distanceError, c.further, 0.8) << c.what;
    }
    EXPECT_EQ(judging::GradeMark(near, 0, 0).distanceAllowed, 20);
    EXPECT_NEAR(judging::GradeMark(far, 0, 0).distanceAllowed,
                0.15 * platform::math::Hypot(283, 283), 1e-9);
}

// Passes to the judge one at a time, with their keys and marks, from pass 1 on.
struct Pilot {
    OrientationJudge judge{1, 120};
    uint64_t pass = 0;

    void Wait(uint64_t passes) {
        for (uint64_t i = 0; i < passes; ++i) judge.Take(++pass, -1);
    }
    void Key(int key) { judge.Take(++pass, key); }
    // A click on the map, when the drill takes it; false when it does not.
    bool Click(int x, int y) {
        if (!judge.TakesMark()) {
            judge.Take(++pass, -1);
            return false;
        }
        judge.Mark(x, y);
        judge.Take(++pass, -1);
        return true;
    }
};

TEST(OrientationJudge, TheKeysMoveTheCrossEnterMarksAndTheNextRoundBeginsAfterTheAircraftIsShown) {
    Pilot p;
    const model::OrientationRound first = p.judge.Rounds()[0], second = p.judge.Rounds()[1];
    EXPECT_EQ(p.judge.Marks(), (model::MapMarks{.cross = true}));
    EXPECT_FALSE(p.judge.Placing());
    // Out from the station along the keypad: 6 east, 8 north.
    for (const int key : {'6', '6', '8'}) p.Key(key);
    EXPECT_EQ(p.judge.Marks(), (model::MapMarks{.cross = true, .crossX = 10, .crossY = -5}));
    p.Wait(238);
    p.Key(Enter); // in pass 242, 2 s after the first screen showed the round
    const judging::RoundResult& r = p.judge.Results()[0];
    EXPECT_TRUE(r.marked);
    EXPECT_EQ(r.markX, 10);
    EXPECT_EQ(r.markY, -5);
    EXPECT_EQ(r.markPass, 242u);
    EXPECT_DOUBLE_EQ(r.Seconds(120), 242 / 120.0);
    const judging::MarkGrade g = judging::GradeMark(first, 10, -5);
    EXPECT_EQ(p.judge.Marks(), (model::MapMarks{.reveal = true,
                                                .aircraftX = first.x,
                                                .aircraftY = first.y,
                                                .heading = first.heading,
                                                .markX = 10,
                                                .markY = -5,
                                                .radialTenths = g.RadialTenths(),
                                                .distanceHundredths = g.DistanceHundredths(),
                                                .passed = g.passed}));
    // The aircraft is shown a second at least: a key or a click before goes on to nothing.
    p.Key(Enter);
    EXPECT_FALSE(p.Click(50, 50));
    p.Wait(117);
    EXPECT_FALSE(p.judge.Placing());
    EXPECT_TRUE(p.Click(0, 0)); // pass 362: the drill puts the aircraft at the next round
    EXPECT_EQ(p.judge.Placing(), (model::Placement{second.x, second.y, second.heading}));
    EXPECT_EQ(p.judge.Marks(), (model::MapMarks{.cross = true}));
    p.Wait(1);
    EXPECT_FALSE(p.judge.Placing());
    EXPECT_EQ(p.judge.Results()[1].shownPass, 363u);
    EXPECT_EQ(p.judge.Figures().round, 2u);
}

TEST(OrientationJudge, FiveRoundsFourPassedPassTheDrillAndTheLastIsShownUntilTheEnd) {
    Pilot p;
    for (int i = 0; i < model::OrientationRoundCount; ++i) {
        const model::OrientationRound at = p.judge.Rounds()[size_t(i)];
        // The pointer marks four rounds where the aircraft is, one 30 degrees off.
        const Mark m = MarkOff(at, i == 2 ? 30 : 0, 0);
        p.Wait(600);
        ASSERT_TRUE(p.Click(m.x, m.y));
        p.Wait(120);
        if (i + 1 < model::OrientationRoundCount) {
            ASSERT_TRUE(p.Click(0, 0));
        }
    }
    EXPECT_EQ(p.judge.RoundsPassed(), 4);
    // The last round stands: neither Enter nor the pointer goes on.
    p.Key(Enter);
    EXPECT_FALSE(p.Click(0, 0));
    EXPECT_FALSE(p.judge.Placing());
    EXPECT_TRUE(p.judge.Marks().reveal);
    const judging::OrientationFigures f = p.judge.Figures();
    EXPECT_EQ(f.round, 5u);
    EXPECT_EQ(f.marked, 5u);
    EXPECT_EQ(f.passed, 4u);
    EXPECT_EQ(judging::OrientationProgressLines(f),
              (std::vector<std::string>{"round 5 of 5: 0.0 degrees, 0.00 DME off: pass",
                                        "4 of 5 rounds passed (4 needed)",
                                        "drill complete: Esc ends it"}));
}

TEST(OrientationProgress, SaysTheRoundItsTimeAndTheLastRoundsErrors) {
    Pilot p;
    p.Wait(130);
    EXPECT_EQ(
        judging::OrientationProgressLines(p.judge.Figures()),
        (std::vector<std::string>{"round 1 of 5: mark the aircraft's position", "time 0:01"}));
    const model::OrientationRound at = p.judge.Rounds()[0];
    const Mark m = MarkOff(at, 4, -10);
    ASSERT_TRUE(p.Click(m.x, m.y));
    const judging::MarkGrade g = judging::GradeMark(at, m.x, m.y);
    const std::string errors = model::MarkOffText(g.RadialTenths(), g.DistanceHundredths());
    EXPECT_EQ(judging::OrientationProgressLines(p.judge.Figures()),
              (std::vector<std::string>{"round 1 of 5: " + errors + ": pass",
                                        "marked in 0:01; 1 of 1 rounds passed",
                                        "Enter or a click on the map: round 2"}));
    p.Wait(120);
    p.Key(Enter);
    p.Wait(121);
    EXPECT_EQ(judging::OrientationProgressLines(p.judge.Figures()),
              (std::vector<std::string>{"round 2 of 5: mark the aircraft's position", "time 0:01",
                                        "round 1: " + errors + ": pass"}));
}

TEST(RoundLines, TellEachRoundsPlaceItsErrorsAndItsTimeThenTheLimits) {
    Pilot p;
    const model::OrientationRound at = p.judge.Rounds()[0];
    const Mark m = MarkOff(at, 0, 30);
    p.Wait(1799);
    ASSERT_TRUE(p.Click(m.x, m.y));
    const std::vector<std::string> lines = judging::RoundLines(p.judge, 120);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0],
              "  pass  round 1: 080 radial, DME 1.81           0.0 degrees, 0.15 DME off; 0:15");
    EXPECT_EQ(lines[1].substr(0, 16), "  fail  round 2:");
    EXPECT_EQ(lines[1].substr(48), "not reached");
    EXPECT_EQ(lines[5],
              "  note  each round within                       10 degrees and 0.10 DME or 15%");
}

TEST(OrientationTask, NamesTheRounds) {
    EXPECT_EQ(judging::OrientationTask(),
              "find the aircraft's position from the instruments and mark it on the map, 5 rounds");
}

} // namespace
