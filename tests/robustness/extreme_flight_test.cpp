// Flights far outside anything a pilot would fly, through the pilot's keys: the program keeps
// running, the model stays finite and every table index and pixel stays in range (checked
// builds stop on either).

#include "flight_fixture.h"
#include "panel/panel_fixture.h"
#include "panel/readouts.h"

#include "support/test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class ExtremeFlight : public ::testing::TestWithParam<Machine> {};

TEST_P(ExtremeFlight, SpeedAndTurnRatePushedByTensOfThousandsOfPresses) {
    const struct {
        const char* keys;
        double speed, turnRate;
    } cases[] = {
        {"8*30000", 300, 0},
        {"2*30000", -300, 0},
        {"6*30000", 0, 3000},
        {"4*30000", 0, -3000},
        // Both at once, each reversed past zero: tail first while turning left, fast.
        {"8*20000 6*20000 2*40000 4*45000", -200, -2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        StartFlying(GetParam(), std::string(c.keys) + " wait:5000 Esc");
        const long long passes = FlyChecked(1'000'000);
        EXPECT_TRUE(model::quitRequested) << "the script's Esc was never read";
        EXPECT_GT(passes, 30000);
        EXPECT_NEAR(model::speed, c.speed, 1e-6);
        EXPECT_NEAR(model::turnRate, c.turnRate, 1e-6);
        if (c.speed != 0) {
            EXPECT_GT(model::distance, 1e6);
            EXPECT_LE(SymbolPixelsOnTheMap(), 0) << "a far aircraft is drawn on the map";
        }
    }
}

// Out past the 16-bit screen range and back along the same line: the map shows nothing
// while the aircraft is far, and afterwards exactly what it showed before it left.
TEST_P(ExtremeFlight, FarPastTheScreenRangeAndBackLeavesTheMapAsItWas) {
    for (int heading = 0; heading < 360; heading += 45) {
        SCOPED_TRACE(heading);
        StartFlying(GetParam(), "wait:2 8*1000 wait:6000 0 2*1000 wait:6000 0 wait:2 Esc");
        model::heading = heading; // set before the first pass reads a key
        FlyChecked(2);
        const int y2 = panel::mapFrameBottomY;
        const std::vector<uint8_t> before = Screen();

        FlyChecked(7000); // at speed 10 for 6000 passes: some 65000 out
        const double far = std::max(std::fabs(model::aircraftX), std::fabs(model::aircraftY));
        EXPECT_GT(far, 32768) << "never left the 16-bit range";
        EXPECT_LE(SymbolPixelsOnTheMap(), 0);

        FlyChecked(1'000'000);
        ASSERT_TRUE(model::quitRequested);
        EXPECT_NEAR(model::aircraftX, 50, 1e-3);
        EXPECT_NEAR(model::aircraftY, 0, 1e-3);
        EXPECT_EQ(DiffersOutside(before, Screen(), 0, y2 + 1, platform::ScreenWidth(),
                                 platform::ScreenHeight()),
                  0)
            << "the map differs from before the flight";
    }
}

// What the DME should say for a distance: the reading in tenths, halves up; from 100 on that
// reading in whole units, halves up; from 10000 on dashes.
std::string ExpectedDme(double distance) {
    const long long tenths = static_cast<long long>(std::floor(distance / 20 + 0.5));
    if (tenths < 1000) return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    const long long whole = (tenths + 5) / 10;
    return whole < 10000 ? std::to_string(whole) : "----";
}

// From 100.0 on the readout drops its decimal, and from 10000 shows dashes: never more than
// four characters, so every rewrite clears all it wrote.
TEST_P(ExtremeFlight, DmeFromAHundredOnStaysInItsWindow) {
    StartFlying(GetParam(), "8*10000 wait:20000 Esc");
    const int cx = panel::diCentreX, cy = panel::diCentreY;
    const bool vga = panel::adapterCode == 'v';
    const int bottom = vga ? 60 : panel::adapterCode == 'h' ? 50 : 45;
    const int numberY = cy + (vga ? 40 : 30), labelY = cy + (vga ? 50 : 40);
    const bool colour = !platform::ScreenIsMonochrome();
    std::string shown;
    int texts = 0;
    while (!model::quitRequested) {
        shell::RunPass();
        ASSERT_TRUE(StateIsSound());
        const std::string want = ExpectedDme(model::distance);
        if (want == shown) continue;
        shown = want;
        ++texts;
        ASSERT_TRUE(RegionHoldsOnly(cx - 20, cy + 30, cx + 20, cy + bottom,
                                    {{cx - 12, numberY, want}, {cx - 12, labelY, "DME"}}, 3))
            << "at distance " << model::distance << " showing " << want;
        // Nothing written beyond the window's right edge stays behind.
        for (int y = numberY; colour && y < numberY + 8; ++y) {
            for (int x = cx + 21; x <= cx + 28; ++x)
                ASSERT_NE(platform::PixelAt(x, y), 3) << "at " << want;
        }
    }
    EXPECT_EQ(shown, "----");
    EXPECT_GT(texts, 9000); // every whole unit from 100 to 9999 went by
}

// Ten million passes in one flight, straight out at the slowest speed: the DME passes 100
// and the map its plotting limit on the way.
TEST(LongFlight, TenMillionPasses) {
    const long long passes = 10'000'000;
    StartFlying(Machines[0], "8 wait:" + std::to_string(passes) + " Esc");
    long long n = 0;
    while (!model::quitRequested) {
        shell::RunPass();
        if (++n % 4096 == 0) {
            ASSERT_TRUE(StateIsSound()) << "after pass " << n;
        }
    }
    EXPECT_TRUE(StateIsSound());
    EXPECT_EQ(n, passes + 2);
    // 0.01 a pass to the right, every pass but the first.
    EXPECT_NEAR(model::aircraftX, 50 + 0.01 * double(passes + 1), 0.01);
    EXPECT_NEAR(model::aircraftY, 0, 0.01); // the step angle is not quite 360 degrees
    EXPECT_EQ(panel::shownMapX, panel::mapPlotLimit);
    EXPECT_LE(SymbolPixelsOnTheMap(), 0);
}

// The log's real columns (all but the key and the flag) read back as finite numbers.
bool RealsAreFinite(const std::string& row) {
    size_t at = 0;
    for (int column = 0; column < 13; ++column) {
        const size_t end = std::min(row.find(',', at), row.size());
        if (column != 1 && column != 11) {
            const std::string field = row.substr(at, end - at);
            char* stop = nullptr;
            const double v = std::strtod(field.c_str(), &stop);
            if (field.empty() || *stop != '\0' || !std::isfinite(v)) return false;
        }
        at = end + 1;
    }
    return true;
}

// The built program on the same kind of flight: it ends as usual, and its flight log has a
// whole row of finite numbers for every pass.
TEST(ExtremeFlightProgram, EndsNormallyWithAWholeFiniteLogRowForEveryPass) {
    for (const char* adapter : {"vga", "ega", "hercules"}) {
        SCOPED_TRACE(adapter);
        const std::string log = testing_support::TempDir() + "/log.csv";
        const auto r = testing_support::RunProgram(
            {std::string("VANTOREL_ADAPTER=") + adapter, "VANTOREL_TRACE=" + log,
             "VANTOREL_KEYS=Enter 2*15000 6*15000 wait:1000 Esc"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(r.out.empty()); // the closing notice
        const std::string text = testing_support::ReadFile(log);
        size_t rows = 0, at = text.find('\n') + 1;
        for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1, ++rows) {
            const std::string row = text.substr(at, end - at);
            ASSERT_EQ(std::count(row.begin(), row.end(), ','), 12) << row;
            ASSERT_TRUE(RealsAreFinite(row)) << row;
        }
        EXPECT_EQ(at, text.size());
        EXPECT_EQ(rows, 31002u); // pass 0, every key, the pause and the Esc
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, ExtremeFlight, ::testing::ValuesIn(Machines), MachineName);

} // namespace
