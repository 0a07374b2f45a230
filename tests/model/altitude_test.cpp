// The vertical dimension: the keys that set the vertical speed, the altitude it moves pass by
// pass, the ground, and the clock as a judge starts it; off unless a start gives an altitude.
#include "judging/drill_kinds.h"
#include "model/altitude.h"
#include "model/drill.h"
#include "model/flight_step.h"
#include "model/pilot_keys.h"
#include "model_fixture.h"
#include "support/test_support.h"

#include <string>

using namespace model;

using testing_support::Kind;

namespace {

void Fly(int passes) {
    for (int i = 0; i < passes; ++i) FlightStep();
}

void Press(std::string_view keys) {
    for (char c : keys) ApplyPilotKey(uint8_t(c));
}

} // namespace

using AltitudeTest = ModelTest;

TEST_F(AltitudeTest, NineThreeAndSevenSetTheVerticalSpeedWithinTwoThousandEitherWay) {
    const struct {
        std::string keys;
        double verticalSpeed;
    } cases[] = {
        {"9", 100},
        {"3", -100},
        {"993", 100},
        {"999997", 0},
        {"33337", 0},
        {std::string(20, '9'), 2000},
        {std::string(25, '9'), 2000},
        {std::string(25, '3'), -2000},
        {std::string(25, '3') + "9", -1900},
        // The other keys leave it alone, and it leaves them alone.
        {"9988665+-", 200},
    };
    for (const auto& c : cases) {
        InitSimulation();
        StartAltitude(1500);
        Press(c.keys);
        EXPECT_EQ(verticalSpeed, c.verticalSpeed) << c.keys;
        EXPECT_EQ(altitude, 1500) << c.keys; // until a flight step
    }
    EXPECT_DOUBLE_EQ(speed, 0.02);
    EXPECT_EQ(turnRate, 0);
    EXPECT_EQ(obsCourse, 90);
}

TEST_F(AltitudeTest, WithoutAnAltitudeTheKeysAndTheFlightStepChangeNothingOfIt) {
    Press("999333777");
    Fly(100);
    EXPECT_FALSE(altitudeFlown);
    EXPECT_EQ(verticalSpeed, 0);
    EXPECT_EQ(altitude, 0);
    EXPECT_FALSE(groundReached); // standing at 0 ft is not the ground of a flight without it
    EXPECT_EQ(clockSeconds, 0u);
    EXPECT_EQ(keyRead, '7');
}

TEST_F(AltitudeTest, EachPassMovesTheAltitudeByTheVerticalSpeedOverSevenThousandTwoHundred) {
    StartAltitude(1000);
    Fly(50);
    EXPECT_EQ(altitude, 1000); // level
    Press("999999");
    for (int i = 0; i < 7200; ++i) {
        const double before = altitude;
        FlightStep();
        ASSERT_EQ(altitude, before + 600 / 7200.0) << i;
    }
    EXPECT_NEAR(altitude, 1600, 1e-9); // a minute at 600 ft/min
    Press("3333333333333");
    Fly(3600);
    EXPECT_NEAR(altitude, 1250, 1e-9); // half a minute at -700
}

TEST_F(AltitudeTest, TheGroundHoldsTheAircraftAtZeroAndIsReportedWhileTheFlightGoesOn) {
    speed = 0.04;
    StartAltitude(9);
    Press(std::string(20, '3')); // 2000 ft/min down: 0.28 ft a pass, 9 ft in 32.4 passes
    Fly(32);
    EXPECT_GT(altitude, 0);
    EXPECT_FALSE(groundReached);
    FlightStep();
    EXPECT_EQ(altitude, 0);
    EXPECT_TRUE(groundReached);
    const double x = aircraftX;
    Fly(100);
    EXPECT_EQ(altitude, 0);
    EXPECT_GT(aircraftX, x); // flying on
    Press("79");
    Fly(10);
    EXPECT_GT(altitude, 0);
    EXPECT_TRUE(groundReached); // once reached, for the rest of the flight
}

// A stand-in for the judge that knows the final approach fix: it starts the clock after a pass.
TEST_F(AltitudeTest, TheClockStandsUntilStartedThenCountsTheFlightsSeconds) {
    StartAltitude(2000);
    Fly(500);
    EXPECT_EQ(clockSeconds, 0u);
    StartClock(120);
    EXPECT_EQ(clockSeconds, 0u);
    const struct {
        int passes;
        uint64_t seconds;
    } steps[] = {{119, 0}, {1, 1}, {7079, 59}, {1, 60}, {7200 * 98 + 7199, 99 * 60 + 59}};
    for (const auto& s : steps) {
        Fly(s.passes);
        EXPECT_EQ(clockSeconds, s.seconds) << s.passes;
    }
    StartClock(60); // again, at a flight's own pass rate
    Fly(59);
    EXPECT_EQ(clockSeconds, 0u);
    Fly(1);
    EXPECT_EQ(clockSeconds, 1u);
    StartClock(0); // an unpaced flight counts the default rate
    Fly(120);
    EXPECT_EQ(clockSeconds, 1u);
}

TEST_F(AltitudeTest, ADrillStartWithAnAltitudeSwitchesItOnAndTheNextFlightOff) {
    DrillStart start = judging::DrillStartFor(Kind("vor-inbound"), 3);
    ApplyDrillStart(start);
    EXPECT_FALSE(altitudeFlown);
    start.altitude = 1800;
    ApplyDrillStart(start);
    EXPECT_TRUE(altitudeFlown);
    EXPECT_EQ(altitude, 1800);
    Press("3");
    Fly(1000);
    StartClock(120);
    Fly(100);
    InitSimulation();
    EXPECT_FALSE(altitudeFlown);
    EXPECT_EQ(altitude, 0);
    EXPECT_EQ(verticalSpeed, 0);
    EXPECT_FALSE(clockRunning);
    EXPECT_EQ(clockSeconds, 0u);
    EXPECT_EQ(clockNextSecond, UINT64_MAX);
}

// A replay from the log: the logged values, the ground and the clock as the flight had them.
TEST_F(AltitudeTest, ALoggedPassRestoresTheAltitudeAndMovesTheClockAsItsStepDid) {
    RestoreAltitude(320.5, -700);
    EXPECT_TRUE(altitudeFlown);
    EXPECT_EQ(altitude, 320.5);
    EXPECT_EQ(verticalSpeed, -700);
    EXPECT_EQ(clockSeconds, 0u);
    StartClock(2);
    RestoreAltitude(320, -700);
    EXPECT_EQ(clockSeconds, 0u);
    RestoreAltitude(319.9, -700);
    EXPECT_EQ(clockSeconds, 1u);
    EXPECT_FALSE(groundReached);
    RestoreAltitude(0, -700);
    EXPECT_TRUE(groundReached);
}
