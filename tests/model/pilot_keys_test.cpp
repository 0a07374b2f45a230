#include "model/pilot_keys.h"
#include "model_fixture.h"
#include "support/test_support.h"

#include <string>

using namespace model;

namespace {

// Types the script ahead into the keyboard, as the pilot would between passes.
void TypeAhead(const char* script) {
    testing_support::StartHeadless(script);
}

} // namespace

using PilotKeysTest = ModelTest;

TEST_F(PilotKeysTest, EachKeyTakesEffectAfterTheGivenNumberOfPasses) {
    struct Case {
        const char* script;
        int passes;
        double speed, turnRate, obsCourse;
        bool quit;
    };
    const Case cases[] = {
        {"8", 1, 0.01, 0, 90, false},
        {"2", 1, -0.01, 0, 90, false},
        {"8 8 Space", 3, 0, 0, 90, false},
        {"8 2 8 0", 4, 0, 0, 90, false},
        {"6 6", 2, 0, 0.2, 90, false},
        {"4", 1, 0, -0.1, 90, false},
        {"6 6 5", 3, 0, 0, 90, false},
        {"+", 1, 0, 0, 92, false},
        {"=", 1, 0, 0, 92, false},
        {"-", 1, 0, 0, 88, false},
        // The OBS wraps strictly: 2 - 2 goes to 360, 358 + 2 stays 360, 360 + 2 goes to 2.
        {"-*44", 44, 0, 0, 2, false},
        {"-*45", 45, 0, 0, 360, false},
        {"-*46", 46, 0, 0, 358, false},
        {"-*46 +", 47, 0, 0, 360, false},
        {"-*46 + +", 48, 0, 0, 2, false},
        {"Esc", 1, 0, 0, 90, true},
        // Keys in no row change nothing.
        {"a Q Enter Tab Backspace 9 1 3 7 . code:255", 11, 0, 0, 90, false},
        // An extended key is two codes: the 0 does nothing, then the scan code is matched.
        {"F3", 1, 0, 0, 90, false},
        {"F3", 2, 0, 0, 92, false},
        {"Right", 2, 0, 0, 90, false},
        // No key waiting: nothing changes. (A script that has run out reads as Esc, so
        // each one here ends in a key that is never reached.)
        {"wait:3 8", 3, 0, 0, 90, false},
        {"wait:2 8", 2, 0, 0, 90, false},
        {"wait:2 8", 3, 0.01, 0, 90, false},
    };
    for (const Case& c : cases) {
        InitSimulation();
        TypeAhead(c.script);
        for (int i = 0; i < c.passes; ++i) ReadPilotKey();
        EXPECT_DOUBLE_EQ(speed, c.speed) << '"' << c.script << "\" after " << c.passes;
        EXPECT_DOUBLE_EQ(turnRate, c.turnRate) << '"' << c.script << "\" after " << c.passes;
        EXPECT_EQ(obsCourse, c.obsCourse) << '"' << c.script << "\" after " << c.passes;
        EXPECT_EQ(quitRequested, c.quit) << '"' << c.script << "\" after " << c.passes;
    }
}

TEST_F(PilotKeysTest, KeysTypedAheadAreTakenOnePerPassAndRecorded) {
    TypeAhead("8 8 6 wait:1 8");
    const struct {
        int key;
        double speed, turnRate;
    } passes[] = {{56, 0.01, 0}, {56, 0.02, 0}, {54, 0.02, 0.1}, {-1, 0.02, 0.1}};
    for (const auto& p : passes) {
        ReadPilotKey();
        EXPECT_EQ(keyRead, p.key);
        EXPECT_DOUBLE_EQ(speed, p.speed);
        EXPECT_DOUBLE_EQ(turnRate, p.turnRate);
    }
}

TEST_F(PilotKeysTest, TheTwoCodesOfAnExtendedKeyAreRecordedOnSuccessivePasses) {
    TypeAhead("F3");
    ReadPilotKey();
    EXPECT_EQ(keyRead, 0);
    ReadPilotKey();
    EXPECT_EQ(keyRead, 61);
}

TEST_F(PilotKeysTest, AnAircraftStandingStillTakesTheObsKeysAndEscAloneAndRecordsEveryKey) {
    // Where the pilot finds the aircraft from the instruments, the flight keys move the drill's
    // cross instead (judging/orientation_judge.h): the aircraft itself flies nothing.
    aircraftStill = true;
    altitudeFlown = true; // even with the vertical dimension on, 9, 3 and 7 do nothing
    TypeAhead("8 2 4 6 5 0 Space 9 3 7 + + - Esc");
    const int expected[] = {'8', '2', '4', '6', '5', '0', ' ', '9', '3', '7', '+', '+', '-', 27};
    for (const int key : expected) {
        ReadPilotKey();
        EXPECT_EQ(keyRead, key);
    }
    EXPECT_EQ(speed, 0);
    EXPECT_EQ(turnRate, 0);
    EXPECT_EQ(verticalSpeed, 0);
    EXPECT_EQ(obsCourse, 92);
    EXPECT_TRUE(quitRequested);
}
