// The wind: its step worked out once from the formula, added after the aircraft's own and
// nothing at all in calm air; a random wind drawn from a seed; the correction it needs.
#include "model/flight_step.h"
#include "model/wind.h"
#include "model_fixture.h"
#include "platform/math/trig.h"

#include <cmath>
#include <set>

using namespace model;

using WindTest = ModelTest;

TEST_F(WindTest, StepIsWorkedOutOnceFromDirectionAndKnots) {
    const struct {
        Wind wind;
        double aspect;
    } cases[] = {{{240, 15}, 1.0}, {{360, 50}, 0.775}, {{90, 1}, 0.75}, {{135, 50}, 1.0}};
    for (const auto& c : cases) {
        aspectRatio = c.aspect;
        SetWind(c.wind);
        const double d = c.wind.knots / 2160.0, t = (c.wind.from + 180) * 0.0174532925;
        EXPECT_TRUE(windBlowing);
        EXPECT_EQ(windX, d * platform::math::Sin(t)) << c.wind.from;
        EXPECT_EQ(windY, -d * platform::math::Cos(t) * c.aspect) << c.wind.from;
    }
    // Blowing from 240 (south-west) the air moves the aircraft north-east: right and up.
    aspectRatio = 1;
    SetWind({240, 15});
    EXPECT_GT(windX, 0);
    EXPECT_LT(windY, 0);
    EXPECT_NEAR(platform::math::Hypot(windX, windY), 15 / 2160.0, 1e-15);
    SetWind({270, 0});
    EXPECT_FALSE(windBlowing);
}

TEST_F(WindTest, IsAddedAfterTheAircraftsOwnStep) {
    speed = 0.04;
    SetWind({30, 20});
    FlightStep();
    const double a = (270 + 90) * 0.0174532925;
    EXPECT_EQ(aircraftX, (50 + platform::math::Cos(a) * 0.04) + windX);
    EXPECT_EQ(aircraftY, (0 + platform::math::Sin(a) * 0.04 * 1.0) + windY);
    // The instruments read the position before the move, as in calm air.
    EXPECT_EQ(distance, 50);
    // Standing still, the aircraft drifts with the air.
    InitSimulation();
    SetWind({30, 20});
    FlightStep();
    EXPECT_EQ(aircraftX, 50 + 0.0 + windX);
    // A new flight starts calm.
    InitSimulation();
    EXPECT_FALSE(windBlowing);
}

TEST(RandomWind, IsTheSameForTheSameSeedInTensOfDegreesAndFiveToTwentyFiveKnots) {
    std::set<int> directions, speeds;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        const Wind w = RandomWind(seed);
        EXPECT_EQ(w.from % 10, 0);
        EXPECT_GE(w.from, 10);
        EXPECT_LE(w.from, 360);
        EXPECT_GE(w.knots, 5);
        EXPECT_LE(w.knots, 25);
        EXPECT_EQ(RandomWind(seed).from, w.from);
        EXPECT_EQ(RandomWind(seed).knots, w.knots);
        directions.insert(w.from);
        speeds.insert(w.knots);
    }
    EXPECT_EQ(directions.size(), 36u);
    EXPECT_EQ(speeds.size(), 21u);
}

TEST(CorrectionAngle, IsTheWindTrianglesIntoTheWind) {
    const double cruise = 0.04; // 86.4 knots
    const struct {
        Wind wind;
        double course, angle;
    } cases[] = {
        {{360, 20}, 90, -13.3843},                    // from the left: heading left of the course
        {{180, 20}, 90, 13.3843},  {{90, 20}, 90, 0}, // a headwind needs none
        {{270, 50}, 90, 0},                           // nor a tailwind
        {{240, 15}, 110, 7.6426},  {{10, 25}, 360, 2.8801},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CorrectionAngle(c.wind, c.course, cruise), c.angle, 1e-3) << c.wind.from;
    // Slower than the crosswind: no heading holds the course.
    EXPECT_TRUE(std::isnan(CorrectionAngle({180, 50}, 90, 40 / 2160.0)));
}
