// "Where am I?": the rounds drawn from a seed, and the cross the flight keys move.
#include "model/map_marks.h"
#include "model/orientation_start.h"
#include "platform/math/trig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using model::OrientationRounds;

TEST(OrientationRounds, LieWhereADrillMayStartEachClearOfTheOneBefore) {
    std::set<int> radials; // in eighths of the compass
    for (uint64_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const OrientationRounds rounds = model::OrientationRoundsFor(seed);
        for (size_t i = 0; i < rounds.size(); ++i) {
            const model::OrientationRound& r = rounds[i];
            EXPECT_GE(r.x, model::CommonMap.left + model::SymbolMargin);
            EXPECT_LE(r.x, model::CommonMap.right - model::SymbolMargin);
            EXPECT_GE(r.y, model::CommonMap.top + model::SymbolMargin);
            EXPECT_LE(r.y, model::CommonMap.bottom - model::SymbolMargin);
            EXPECT_GE(platform::math::Hypot(r.x, r.y), model::StartClearance);
            EXPECT_GE(r.heading, 0);
            EXPECT_LT(r.heading, 360);
            if (i == 0) continue;
            EXPECT_GE(platform::math::Hypot(r.x - rounds[i - 1].x, r.y - rounds[i - 1].y),
                      model::RoundSpacing);
        }
        EXPECT_EQ(model::OrientationRoundsFor(seed), rounds);
        // From all round the station, not only the long stretch of map east of it.
        for (const model::OrientationRound& r : rounds)
            radials.insert(int(model::BearingOf(r.x, r.y)) / 45);
    }
    // Every eighth of the compass but the two the map leaves no room in, south of the station.
    EXPECT_EQ(radials, (std::set<int>{0, 1, 2, 5, 6, 7}));
}

TEST(OrientationRounds, ArePinnedForAKnownSeedSoEveryMachineFliesTheSameRounds) {
    const OrientationRounds expected = {
        {{357, -63, 155}, {-64, 25, 93}, {1, -64, 177}, {212, -73, 82}, {-69, 16, 315}}};
    EXPECT_EQ(model::OrientationRoundsFor(1), expected);
}

TEST(MapCross, MovesByTheFlightKeysAsTheKeypadLaysThemOutAndStaysOnTheSharedMap) {
    constexpr int S = model::CrossStep;
    const struct {
        int key, fromX, fromY;
        bool moved;
        int x, y;
    } cases[] = {
        {'8', 0, 0, true, 0, -S},
        {'2', 0, 0, true, 0, S},
        {'4', 0, 0, true, -S, 0},
        {'6', 0, 0, true, S, 0},
        {'7', 0, 0, true, -S, -S},
        {'9', 0, 0, true, S, -S},
        {'1', 0, 0, true, -S, S},
        {'3', 0, 0, true, S, S},
        // Not beyond the part of the map every adapter shows.
        {'9', int(model::CommonMap.right) - 1, int(model::CommonMap.top) + 2, true,
         int(model::CommonMap.right), int(model::CommonMap.top)},
        {'1', int(model::CommonMap.left), int(model::CommonMap.bottom), true,
         int(model::CommonMap.left), int(model::CommonMap.bottom)},
        // The other keys leave it where it is.
        {'5', 10, 20, false, 10, 20},
        {'0', 10, 20, false, 10, 20},
        {'+', 10, 20, false, 10, 20},
        {13, 10, 20, false, 10, 20},
        {-1, 10, 20, false, 10, 20},
    };
    for (const auto& c : cases) {
        int x = c.fromX, y = c.fromY;
        EXPECT_EQ(model::MoveCross(c.key, x, y), c.moved) << c.key;
        EXPECT_EQ(x, c.x) << c.key;
        EXPECT_EQ(y, c.y) << c.key;
    }
}

} // namespace
