#include "model/radio.h"
#include "model_fixture.h"

using namespace model;

using RadioTest = ModelTest;

TEST_F(RadioTest, RelativeBearingIsTheRadialLessTheHeadingAndAHalfTurn) {
    struct Case {
        double radial, heading, expected;
    };
    // {10, 300}: one correction only, so the value stays negative.
    const Case cases[] = {
        {90, 270, 0}, // start state: the needle points to the tail
        {135, 270, 45},    {135, 90, 225}, {10, 300, -110}, {180, 0, 0},
        {360.5, 0, 180.5}, {1, 360, -179}, {270, 90, 0},    {200, 10, 10},
    };
    for (const Case& c : cases) {
        radial = c.radial;
        heading = c.heading;
        ComputeRelativeBearing();
        EXPECT_EQ(relativeBearing, c.expected) << "radial " << c.radial << " heading " << c.heading;
    }
}

TEST_F(RadioTest, VorFlagAndDeflection) {
    struct Case {
        double distance, radial, obs;
        char flagBefore;
        double cdiBefore;
        char flag;
        double cdi;
    };
    const Case cases[] = {
        {50, 90, 90, 'f', 0, 'f', 1620}, // start state
        {50, 90, 270, 'f', 0, 't', 1620},
        {50, 90, 100, 'f', 0, 'f', 1530},
        {50, 90, 80, 'f', 0, 'f', 1710},
        // The window edges belong to the window.
        {50, 90, 101, 't', 0, 'f', 1521},
        {50, 90, 79, 't', 0, 'f', 1719},
        {50, 90, 281, 'f', 0, 't', 1719},
        {50, 90, 259, 'f', 0, 't', 1521},
        // Windows measured around the circle.
        {50, 5, 358, 'n', 0, 'f', -1557},
        {50, 355, 6, 'n', 0, 'f', 4761},
        {50, 360.5, 2, 'n', 0, 'f', 4846.5},
        {50, 185, 2, 'n', 0, 't', -1647},
        {50, 175, 4, 'n', 0, 't', -1539},
        {50, 270, 90, 'f', 0, 't', -1620},
        // Off both windows: flag and needle keep what they were.
        {50, 90, 102, 'f', 1530, 'f', 1530},
        {50, 90, 258, 't', 1611, 't', 1611},
        {50, 90, 180, 'n', 1234, 'n', 1234},
        // Too close to tell: NAV, the needle stays.
        {20, 90, 90, 'f', 1530, 'n', 1530},
        {0, 360, 90, 't', 99, 'n', 99},
        {20.000001, 90, 90, 'n', 1530, 'f', 1620},
    };
    for (const Case& c : cases) {
        distance = c.distance;
        radial = c.radial;
        obsCourse = c.obs;
        toFromFlag = c.flagBefore;
        cdiDeflection = c.cdiBefore;
        ComputeVorIndication();
        EXPECT_EQ(toFromFlag, c.flag) << "radial " << c.radial << " OBS " << c.obs;
        EXPECT_EQ(cdiDeflection, c.cdi) << "radial " << c.radial << " OBS " << c.obs;
    }
}
