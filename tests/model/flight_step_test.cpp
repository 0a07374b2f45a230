/*
 * Checks the flight model one pass at a time: each case sets the model's shared state, calls
 * FlightStep once and reads the state back. A pass first measures distance and radial, then moves
 * the aircraft by its step, then turns the heading. The heading stands 180 degrees from the
 * compass course flown: 270 moves the aircraft right across the screen, 0 moves it down.
 */
#include "model/flight_step.h"
#include "model_fixture.h"
#include "platform/math/trig.h"

#include <cmath>

using namespace model;

using FlightStepTest = ModelTest;

TEST_F(FlightStepTest, StartStateStandsOnThe090RadialAndDoesNotMove) {
    FlightStep();
    EXPECT_EQ(distance, 50);
    EXPECT_EQ(radial, 90);
    EXPECT_EQ(aircraftX, 50);
    EXPECT_EQ(aircraftY, 0);
    EXPECT_EQ(heading, 270);
}

TEST_F(FlightStepTest, DistanceAndRadialInEveryQuadrantAndOnTheAxes) {
    struct Case {
        double x, y, radial, distance;
    };
    // y grows down the screen: negative y is north of the station.
    const Case cases[] = {
        {50, 0, 90, 50},
        {-100, 0, 270, 100},
        {0, -100, 360, 100},
        {0, 100, 180, 100},
        {0, 0, 360, 0},
        {100, 100, 135, 141.4213562},
        {100, -100, 45, 141.4213562},
        {-100, -100, 315, 141.4213562},
        {-100, 100, 225, 141.4213562},
        {30, 40, 143.1301024, 50},
        // 90 - 89.427 = 0.573 lies below 1 and goes on past north, not back below 360.
        {1, -100, 360.5729386, 100.0049999},
        {-1, -100, 359.4270614, 100.0049999},
    };
    // FlightStep changes the same globals it reads, so each case begins from the start values; the
    // speed there is zero, which leaves the place set here unmoved.
    for (const Case& c : cases) {
        InitSimulation();
        aircraftX = c.x;
        aircraftY = c.y;
        FlightStep();
        EXPECT_NEAR(radial, c.radial, 1e-6) << "at " << c.x << ", " << c.y;
        EXPECT_NEAR(distance, c.distance, 1e-6) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(FlightStepTest, MovesAlongTheRoundedHeadingWithTheVerticalScaledByTheAspect) {
    struct Case {
        double heading, speed, aspect, stepX, stepY;
    };
    // 271 is one degree past 270, so the step is cos 1 to the right and sin 1 down, the latter
    // then scaled by the aspect.
    const double s1 = platform::math::Sin(1 * 0.0174532925),
                 c1 = platform::math::Cos(1 * 0.0174532925);
    const Case cases[] = {
        {270, 1, 1.0, 1, 0},
        {0, 1, 1.0, 0, 1},
        {0, 1, 0.775, 0, 0.775},
        {0, 1, 0.75, 0, 0.75},
        {180, 1, 0.775, 0, -0.775},
        {90, 1, 0.75, -1, 0},
        {359.6, 1, 1.0, 0, 1},
        {360, 2, 0.75, 0, 1.5},
        {270.4, 1, 1.0, 1, 0},
        // Halves round away from zero: 270.5 moves along 271.
        {270.5, 1, 0.75, c1, s1 * 0.75},
        {270, -1, 1.0, -1, 0},
        {0, -0.5, 0.775, 0, -0.3875},
    };
    for (const Case& c : cases) {
        InitSimulation();
        heading = c.heading;
        speed = c.speed;
        aspectRatio = c.aspect;
        FlightStep();
        EXPECT_NEAR(stepX, c.stepX, 1e-7) << "heading " << c.heading << " aspect " << c.aspect;
        EXPECT_NEAR(stepY, c.stepY, 1e-7) << "heading " << c.heading << " aspect " << c.aspect;
        // The step already holds the speed and the aspect; it is added as it is to the start at
        // 50, 0.
        EXPECT_EQ(aircraftX, 50 + stepX);
        EXPECT_EQ(aircraftY, 0 + stepY);
    }
}

// Rounded to 270, the heading takes the aircraft from 50 to 60. Turned first, it would be 89.6 and
// lead left to 40; measured after the move, the distance would be 60.
TEST_F(FlightStepTest, MeasuresAndMovesFromTheStateAtTheStartOfThePass) {
    heading = 269.6; // moves right; the turn comes after the move
    turnRate = 180;
    speed = 10;
    FlightStep();
    EXPECT_EQ(distance, 50);
    EXPECT_EQ(radial, 90);
    EXPECT_NEAR(aircraftX, 60, 1e-8);
    EXPECT_NEAR(heading, 89.6, 1e-12);
}

TEST_F(FlightStepTest, TurnKeepsTheHeadingWithinAFullCircle) {
    struct Case {
        double heading, turnRate, expected;
    };
    // 0 and 360 both stand as results, neither folded into the other. A turn of 1e6 is 2777 full
    // circles and 280 degrees, so 360 comes to 280, and 0 turned the other way to 80.
    const Case cases[] = {
        {270, 0.1, 270.1},
        {359.95, 0.1, 0.05},
        {0.05, -0.1, 359.95},
        {359.5, 0.5, 360},
        {0.5, -0.5, 0},
        {360, 0, 360},
        {0, 0, 0},
        {0, 360, 360},
        {360, -360, 0},
        // Beyond a full circle a pass the heading is still brought into range.
        {10, 725, 15},
        {10, -725, 5},
        {360, 1e6, 280},
        {0, -1e6, 80},
    };
    for (const Case& c : cases) {
        InitSimulation();
        heading = c.heading;
        turnRate = c.turnRate;
        FlightStep();
        EXPECT_NEAR(heading, c.expected, 1e-9) << c.heading << " turned by " << c.turnRate;
        EXPECT_GE(heading, 0);
        EXPECT_LE(heading, 360);
    }
}
