/*
 * Checks the timing of passes with made-up clock readings, so no test here sleeps or depends on
 * the machine's speed. NextPassDue takes the last deadline, or null before the first pass,
 * together with the present time and the period, and its result is fed back as the next deadline.
 * The last test instead goes through Initialise and SetPace, which set state shared by the whole
 * process.
 */
#include "platform/backend.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto Period = milliseconds(8);
const Clock::time_point T0 = Clock::time_point{} + std::chrono::hours(1);

} // namespace

TEST(Pacing, EachPassIsDueAPeriodAfterTheLastDeadlineUnlessMoreThanAPassBehind) {
    const struct {
        const char* what;
        milliseconds now; // after T0, the last deadline
        milliseconds due; // after T0
    } cases[] = {
        {"early: waits for the deadline, not a period from now", milliseconds(3), Period},
        {"exactly on time", milliseconds(0), Period},
        {"late by less than a pass: the next one makes it up", milliseconds(12), Period},
        {"late by exactly a pass: still made up", milliseconds(16), Period},
        {"more than a pass behind: no burst, from now on", milliseconds(17), milliseconds(17)},
        {"far behind", milliseconds(5000), milliseconds(5000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With a period of 8 ms, 16 ms late still gives T0 + 8, while 17 ms gives T0 + 17: only
        // beyond two periods is the old grid dropped.
        EXPECT_EQ(platform::detail::NextPassDue(&T0, T0 + c.now, Period), T0 + c.due);
    }
}

TEST(Pacing, TheFirstPassIsDueAPeriodFromNow) {
    EXPECT_EQ(platform::detail::NextPassDue(nullptr, T0, Period), T0 + Period);
}

TEST(Pacing, DeadlinesKeepTheMeanRateWhateverEachPassTook) {
    // Passes taking anything up to a period each still end on the grid of deadlines.
    Clock::time_point due = T0;
    Clock::time_point now = T0;
    for (int pass = 1; pass <= 1000; ++pass) {
        now = std::max(now, due) + milliseconds(pass % 9); // a pass of 0 to 8 ms
        due = platform::detail::NextPassDue(&due, now, Period);
        now = std::max(now, due); // the wait
    }
    EXPECT_EQ(due, T0 + 1000 * Period);
}

TEST(Pacing, ThePaceShortensThePeriodAndANewRunStartsAtThePassRate) {
    platform::Settings s;
    s.video = platform::Video::Headless;
    s.passRate = 120;
    platform::Initialise(s);
    // Cast before dividing: seconds(1) / 120 is an integer division and would give zero.
    const auto second = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1));
    EXPECT_EQ(platform::detail::PassPeriod(), second / 120);
    platform::SetPace(2);
    EXPECT_EQ(platform::detail::PassPeriod(), second / 240);
    platform::SetPace(4);
    EXPECT_EQ(platform::detail::PassPeriod(), second / 480);
    platform::Initialise(s);
    EXPECT_EQ(platform::detail::PassPeriod(), second / 120);
}
