#include "model/radio.h"
#include "model_fixture.h"

#include <string>
#include <utility>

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

// Both receivers alike near the station and inside the windows; outside both the standard one
// pegs the needle on the side the course lies with the flag of the nearer window, and NAV
// within 2 degrees of abeam. The classic one holds what it had.
TEST_F(RadioTest, StandardReceiverAroundTheCircle) {
    struct Case {
        double distance, radial, obs;
        char flag;  // standard
        double cdi; // standard; the needle before was 1234 and the flag 'f'
        bool classicSame;
    };
    const Case cases[] = {
        {50, 90, 100, 'f', 1530, true}, // inside the FROM window
        {50, 90, 270, 't', 1620, true}, // inside the TO window
        {50, 5, 358, 'f', -1557, true}, // a window across north
        {20, 90, 300, 'n', 1234, true}, // over the station: NAV, the needle stays
        // Outside both, FROM side: course to the right (needle right, 1521) or left (1719).
        {50, 90, 102, 'f', 1521, false},
        {50, 90, 60, 'f', 1719, false},
        {50, 90, 3, 'f', 1719, false},  // 87 degrees off
        {50, 5, 300, 'f', 1719, false}, // across north
        {50, 355, 60, 'f', 1521, false},
        // Within 2 degrees of abeam, ends included: NAV, the needle stays.
        {50, 90, 2, 'n', 1234, false},
        {50, 90, 180, 'n', 1234, false},
        {50, 90, 358, 'n', 1234, false},
        // TO side: the course ahead of the station on the other side.
        {50, 90, 356, 't', 1719, false},
        {50, 90, 250, 't', 1521, false},
        {50, 200, 2, 't', 1521, false},
        {50, 270, 74, 't', 1521, false},
    };
    for (const VorReceiver receiver : {VorReceiver::Standard, VorReceiver::Classic}) {
        vorReceiver = receiver;
        for (const Case& c : cases) {
            distance = c.distance;
            radial = c.radial;
            obsCourse = c.obs;
            toFromFlag = 'f';
            cdiDeflection = 1234;
            ComputeVorIndication();
            SCOPED_TRACE("radial " + std::to_string(c.radial) + " OBS " + std::to_string(c.obs));
            if (receiver == VorReceiver::Standard || c.classicSame) {
                EXPECT_EQ(toFromFlag, c.flag);
                EXPECT_EQ(cdiDeflection, c.cdi);
            } else {
                EXPECT_EQ(toFromFlag, 'f');
                EXPECT_EQ(cdiDeflection, 1234);
            }
        }
    }
}

// On the 090 radial with the OBS turned from 090 to 300: down through 180 or up through 000.
TEST_F(RadioTest, TheStandardFlagDoesNotDependOnTheWayTheObsWasTurned) {
    auto turnTo300 = [](VorReceiver receiver, double step) {
        InitSimulation();
        vorReceiver = receiver;
        distance = 50;
        radial = 90;
        ComputeVorIndication();
        while (obsCourse != 300) {
            obsCourse = obsCourse + step;
            if (obsCourse < 1) obsCourse = obsCourse + 360;
            if (obsCourse > 360) obsCourse = obsCourse - 360;
            ComputeVorIndication();
        }
        return std::pair(toFromFlag, cdiDeflection);
    };
    EXPECT_EQ(turnTo300(VorReceiver::Standard, -2), turnTo300(VorReceiver::Standard, 2));
    // 300 lies 150 degrees from the 090 radial, 30 from its reciprocal: TO, needle left.
    EXPECT_EQ(turnTo300(VorReceiver::Standard, 2), std::pair('t', 1719.0));
    // The classic receiver keeps whichever window it left last.
    EXPECT_EQ(turnTo300(VorReceiver::Classic, -2).first, 'f');
    EXPECT_EQ(turnTo300(VorReceiver::Classic, 2).first, 't');
}

// The latest indication is kept and not worked out again from the same inputs: another
// receiver is another input.
TEST_F(RadioTest, AnotherReceiverIsWorkedOutAgainFromTheSameInputs) {
    distance = 50;
    radial = 90;
    obsCourse = 60;
    toFromFlag = 'f';
    cdiDeflection = 1234;
    ComputeVorIndication();
    EXPECT_EQ(cdiDeflection, 1234);
    vorReceiver = VorReceiver::Standard;
    ComputeVorIndication();
    EXPECT_EQ(cdiDeflection, 1719);
}

TEST(NearerWindowLeft, PegsTheNeedleWhereTheCourseLiesWithThatWindowsFlag) {
    const struct {
        double radial, obs;
        char flag;
        double cdi;
    } cases[] = {
        {120, 90, 'f', 1719}, {60, 90, 'f', 1521},  {180, 90, 'f', 1719}, // 90 off: FROM
        {181, 90, 't', 1719}, {300, 90, 't', 1521}, {350, 10, 'f', 1521},
    };
    for (const auto& c : cases) {
        const VorReading r = NearerWindowLeft(c.radial, c.obs);
        EXPECT_EQ(r.toFromFlag, c.flag) << c.radial << " " << c.obs;
        EXPECT_EQ(r.cdiDeflection, c.cdi) << c.radial << " " << c.obs;
    }
}
