// The instructor's hand: a heading from a line drawn on the screen, a compass heading, and
// which placings move the aircraft at all.
#include "model/flight_step.h"
#include "model/placement.h"
#include "model_fixture.h"

#include <cmath>

namespace {

class Placing : public ModelTest {};

TEST_F(Placing, ALineDrawnOnTheScreenGivesTheHeadingThatFliesAlongIt) {
    const struct {
        double dx, dy;
        int heading;
    } cases[] = {
        {10, 0, 270}, {0, 10, 0}, {-10, 0, 90}, {0, -10, 180}, {10, 10, 315}, {-3, 7, 23},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::HeadingAlong(c.dx, c.dy), c.heading) << c.dx << "," << c.dy;
    // On every screen's pixels, the way one pass of the flight step moves the aircraft.
    for (const double aspect : {1.0, 0.729, 0.644}) {
        model::aspectRatio = aspect;
        for (int h = 0; h < 360; ++h) {
            model::aircraftX = model::aircraftY = 0;
            model::heading = h;
            model::speed = 5;
            model::FlightStep();
            EXPECT_EQ(model::HeadingAlong(model::aircraftX, model::aircraftY), h) << aspect;
        }
    }
}

TEST_F(Placing, ACompassHeadingIsTheDisReading) {
    for (const auto& [compass, heading] :
         {std::pair{90, 270}, {180, 0}, {270, 90}, {360, 180}, {0, 180}, {1, 181}})
        EXPECT_EQ(model::HeadingOfCompass(compass), heading) << compass;
}

// Less than a map unit and a degree leaves the aircraft where it is, so that every placing a
// flight makes shows in its log.
TEST_F(Placing, MovesOnlyWithAMapUnitOrADegreeAtLeast) {
    model::aircraftX = 50.4;
    model::aircraftY = -0.3;
    model::heading = 270.2;
    const struct {
        model::Placement p;
        bool moves;
    } cases[] = {
        {{50, 0, std::nullopt}, false},
        {{51, 0, std::nullopt}, false},
        {{50, 0, 270}, false},
        {{50, 0, 271}, false},
        {{51, 1, std::nullopt}, true},
        {{50, 0, 272}, true},
        {{50, 0, 0}, true},
        {{-200, 40, std::nullopt}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(model::PlacingMoves(c.p), c.moves);
    }
    model::Place({-200, 40, 90});
    EXPECT_EQ(model::aircraftX, -200);
    EXPECT_EQ(model::aircraftY, 40);
    EXPECT_EQ(model::heading, 90);
    model::Place({10, 20, std::nullopt});
    EXPECT_EQ(model::heading, 90); // a click keeps the heading
}

} // namespace
