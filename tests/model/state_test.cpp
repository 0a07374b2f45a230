/*
 * Spoils the model's global variables, runs InitSimulation and reads back the start state.
 */
#include "model_fixture.h"

TEST(InitSimulation, SetsEveryVariableToItsStartValueAndLeavesTheAspectAlone) {
    using namespace model;
    // Each value set from here to keyRead differs from its start value, so a variable that
    // InitSimulation misses fails its check.
    stationX = stationY = aircraftX = aircraftY = stepX = stepY = 7;
    heading = turnRate = speed = distance = radial = relativeBearing = obsCourse = 7;
    cdiDeflection = mapSymbolScale = 7;
    toFromFlag = 'n';
    quitRequested = true;
    keyRead = 56;
    // The one value that has to come through the call unchanged.
    aspectRatio = 0.775;

    InitSimulation();

    EXPECT_EQ(stationX, 0);
    EXPECT_EQ(stationY, 0);
    EXPECT_EQ(aircraftX, 50);
    EXPECT_EQ(aircraftY, 0);
    EXPECT_EQ(stepX, 0);
    EXPECT_EQ(stepY, 0);
    EXPECT_EQ(heading, 270);
    EXPECT_EQ(turnRate, 0);
    EXPECT_EQ(speed, 0);
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(radial, 0);
    EXPECT_EQ(relativeBearing, 0);
    EXPECT_EQ(obsCourse, 90);
    EXPECT_EQ(cdiDeflection, 0);
    EXPECT_EQ(toFromFlag, 'f');
    EXPECT_FALSE(quitRequested);
    EXPECT_EQ(mapSymbolScale, 0.0005859375);
    EXPECT_EQ(keyRead, -1);
    EXPECT_EQ(aspectRatio, 0.775);
}
