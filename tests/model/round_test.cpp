/*
 * Holds model::Round to std::round over edge values, halves around each power of two and random
 * bit patterns, each passed through one helper that compares the results bit for bit. The bit
 * comparison matters because -0 and +0 are equal under ==. RoundToInt is checked against results
 * listed by hand, with the ends of int64_t and NaN among them.
 */
#include "model/round.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// The same double, bit for bit: tells -0 from +0.
void ExpectSameAsLibrary(double x) {
    const double want = std::round(x), got = model::Round(x);
    // A NaN can have many bit patterns, so here it is enough that both results are NaN.
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << x;
        return;
    }
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want))
        << std::hexfloat << x << " gave " << got << ", library " << want;
}

// From 2^52 up neighbouring doubles are at least 1 apart, so none has a fraction and rounding must
// return the value unchanged.
constexpr double Two52 = 4503599627370496.0;
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(RoundTest, EdgeValuesMatchTheLibrary) {
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 to it gives exactly 1.0, so
    // rounding by floor(x + 0.5) would answer 1 instead of 0.
    const double values[] = {0.0,
                             -0.0,
                             0.3,
                             -0.3,
                             0.5,
                             -0.5,
                             0.49999999999999994,
                             -0.49999999999999994,
                             std::nextafter(0.5, 1.0),
                             1.5,
                             2.5,
                             -2.5,
                             -1.5,
                             269.5,
                             359.49999999999994,
                             Two52 - 0.5,
                             -(Two52 - 0.5),
                             std::nextafter(Two52, 0.0),
                             Two52,
                             Two52 + 1,
                             2 * Two52 - 1,
                             -Two52 - 1,
                             9.2233720368547758e18,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             Inf,
                             -Inf,
                             std::numeric_limits<double>::quiet_NaN()};
    for (double x : values) ExpectSameAsLibrary(x);
}

TEST(RoundTest, EveryHalfAndItsNeighboursMatchTheLibrary) {
    // Halves at each scale up to where doubles stop holding them, and one unit either side.
    for (int e = 0; e <= 53; ++e) {
        const double base = std::ldexp(1.0, e);
        for (double n : {base - 1, base, base + 1}) {
            for (double sign : {1.0, -1.0}) {
                // With e = 1 this gives 1.5, 2.5 and 3.5; by e = 53 the half no longer fits a
                // double, and whole numbers are tested instead.
                const double half = sign * (n + 0.5);
                ExpectSameAsLibrary(half);
                ExpectSameAsLibrary(std::nextafter(half, Inf));
                ExpectSameAsLibrary(std::nextafter(half, -Inf));
            }
        }
    }
}

TEST(RoundTest, RandomValuesMatchTheLibrary) {
    // Raw bit patterns reach every sign, exponent, NaN and infinity; the scaled values crowd
    // into the range below 2^52 where the fraction is looked at.
    std::mt19937_64 bits(20240601);
    std::uniform_int_distribution<int> exponent(-4, 54);
    for (int i = 0; i < 200'000; ++i) {
        ExpectSameAsLibrary(std::bit_cast<double>(bits()));
        // The shift leaves 52 random fraction bits and the OR puts in the exponent of 1.0.
        const double unit = std::bit_cast<double>((bits() >> 12) | 0x3FF0000000000000); // [1, 2)
        ExpectSameAsLibrary((i % 2 ? -1 : 1) * std::ldexp(unit, exponent(bits)));
    }
}

TEST(RoundTest, RoundToIntSaturatesAndTakesNaNAsZero) {
    // 1e19 is beyond INT64_MAX, about 9.22e18, where a plain cast would be undefined.
    const struct {
        double x;
        int64_t want;
    } cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {0.49999999999999994, 0},
                 {1e19, INT64_MAX},
                 {Inf, INT64_MAX},
                 {-1e19, INT64_MIN},
                 {-Inf, INT64_MIN},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(model::RoundToInt(c.x), c.want) << c.x;
}

} // namespace
