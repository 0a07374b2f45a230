// Station passages on hand-made tracks at the cruising speed, turning on one press of a key: over
// the station, past it wide, a turn made close to it, and a second passage only after the
// aircraft has been out again.
#include "judging/station_passage.h"
#include "model/drill.h"
#include "platform/math/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Leg {
    unsigned passes;
    double turn; // degrees a pass, + right
};

struct Sample {
    uint64_t pass;
    double heading, distance, radial;
};

// From (x, y) on a compass heading, at 0.04 map units a pass.
std::vector<Sample> Track(double x, double y, double compass, const std::vector<Leg>& legs) {
    std::vector<Sample> track;
    uint64_t pass = 1;
    for (const Leg& leg : legs)
        for (unsigned i = 0; i < leg.passes; ++i, ++pass) {
            track.push_back(
                {pass, compass - 180, platform::math::Hypot(x, y), model::BearingOf(x, y)});
            const model::MapPoint step = model::PointOnRadial(compass, 0.04);
            x += step.x;
            y += step.y;
            compass += leg.turn;
        }
    return track;
}

struct Case {
    const char* name;
    std::vector<Sample> track;
    std::vector<double> least; // each passage's closest approach, map units
};

TEST(PassageWatch, IsThePassOfTheStationNotTheTurnNearIt) {
    const Case cases[] = {
        {"Over it", Track(0, 200, 360, {{10000, 0}}), {0}},
        {"Past it 30 map units out", Track(30, 200, 360, {{10000, 0}}), {30}},
        {"Past it 45 out", Track(45, 200, 360, {{10000, 0}}), {}},
        // Heading for it and turning away 45 out: no closer than 27.5, though the ADF needle
        // swings to the tail within 0.2 on the DME.
        {"Turned away 45 out", Track(0, 200, 360, {{3875, 0}, {1800, 0.1}, {5000, 0}}), {}},
        // Turned 30 out, the turn carries it within the NAV cone: over the station.
        {"Turned away 30 out", Track(0, 200, 360, {{4250, 0}, {1800, 0.1}, {5000, 0}}), {14.8}},
        // Over it and straight back over it from 0.15 on the DME: one passage; from 0.5: a
        // second.
        {"Back over it from 0.15 out", Track(0, 200, 360, {{5750, 0}, {1, 180}, {5000, 0}}), {0}},
        {"Back over it from 0.5 out", Track(0, 200, 360, {{7500, 0}, {1, 180}, {8000, 0}}), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        judging::PassageWatch watch;
        std::vector<judging::StationPassage> found;
        for (const Sample& s : c.track)
            if (watch.Take(s.pass, s.heading, s.distance, s.radial)) {
                found.push_back(watch.latest());
                // Found at its closest approach, a pass after it at most.
                EXPECT_LE(s.pass - found.back().closestPass, 1u);
                EXPECT_EQ(found.back().leastDistance,
                          c.track[found.back().closestPass - 1].distance);
            }
        ASSERT_EQ(found.size(), c.least.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i].leastDistance, c.least[i], 0.6);
    }
}

} // namespace
