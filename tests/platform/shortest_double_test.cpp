/*
 * Holds a writer and a reader of doubles to the standard library's: the same number must give the
 * same characters as std::to_chars, and the same text the same end and, when in range, the same
 * bits as std::from_chars. Values are gathered into lists of edge cases, random bits, short
 * decimals and repeats, and each list goes through one comparison. In the list of repeats the
 * order of the values is part of what is tested.
 */
#include "platform/web/shortest_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// 64 characters leave ample room: the longest shortest form, such as -2.2250738585072014e-308, has
// 24. Null becomes a text that the library never gives, so a refusal counts as a difference.
std::string Ours(double v) {
    char text[64];
    char* end = platform::WriteShortest(text, text + sizeof text, v);
    return end ? std::string(text, end) : "(too short)";
}

std::string Library(double v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

void ExpectSameAsLibrary(const std::vector<double>& values) {
    int differences = 0;
    for (const double v : values) {
        // Compared as text, so -0 and 0 differ, as they wouldn't with ==. The message gives the
        // bits as well, to rebuild the value, and ten differences end the list before they flood
        // the report.
        if (Ours(v) == Library(v)) continue;
        ADD_FAILURE() << std::bit_cast<uint64_t>(v) << ": " << Ours(v) << " vs " << Library(v);
        if (++differences == 10) return;
    }
}

TEST(ShortestDouble, EdgeValuesAsTheLibraryWritesThem) {
    using L = std::numeric_limits<double>;
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so it is stored as
    // 9007199254740992.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.1,
                                  0.3,
                                  1e-5,
                                  1e-4,
                                  1e-3,
                                  123456.0,
                                  1e5,
                                  1e15,
                                  1e16,
                                  1e21,
                                  1e22,
                                  1e23,
                                  9007199254740993.0,
                                  5e-324,
                                  L::min(),
                                  L::max(),
                                  L::denorm_min(),
                                  L::infinity(),
                                  -L::infinity(),
                                  2.5e-8,
                                  359.99999999999994,
                                  0.30000000000000004,
                                  1.7976931348623157e308};
    // From the smallest subnormal to the largest power of two. For normal numbers the neighbour
    // just below a power is half as far away as the one above, so the range of texts that read
    // back to it is lopsided.
    for (int e = -1074; e <= 1023; ++e) {
        values.push_back(std::ldexp(1.0, e)); // the uneven gaps at powers of two
        values.push_back(std::nextafter(std::ldexp(1.0, e), 0.0));
    }
    for (int e = -30; e <= 30; ++e) values.push_back(std::pow(10.0, e));
    ExpectSameAsLibrary(values);
}

TEST(ShortestDouble, RandomBitsAndShortDecimalsAsTheLibraryWritesThem) {
    std::mt19937_64 random(20240611);
    std::vector<double> values;
    for (int i = 0; i < 60000; ++i) {
        const double v = std::bit_cast<double>(random());
        if (!std::isnan(v)) values.push_back(v);
    }
    // Values like the flight log's: a few digits around the map's size, and their sums.
    std::uniform_int_distribution<int> digits(0, 99999999), scale(-12, 6);
    for (int i = 0; i < 60000; ++i)
        values.push_back(digits(random) * std::pow(10.0, scale(random)) + (i % 3) * 0.01);
    ExpectSameAsLibrary(values);
}

TEST(ShortestDouble, ValuesWrittenAgainAmongOthersAsTheLibraryWritesThem) {
    // As a log writes them: most again at the next pass, some after a while, among new ones.
    std::mt19937_64 random(20261222);
    // Both zeros come twice: they are equal by == yet have different texts, so a text remembered
    // by value would be wrong for one of them.
    std::vector<double> fresh = {0.0, -0.0, 0.0, -0.0}, values;
    for (int i = 0; i < 4000; ++i) fresh.push_back(double(random() % 100000) * 0.001 - 50);
    // At i = 7 this adds fresh[7], fresh[6] and fresh[0]. The test for i >= back keeps the
    // unsigned subtraction from wrapping at the start.
    for (size_t i = 0; i < fresh.size(); ++i)
        for (const size_t back : {0, 1, 7, 31})
            if (i >= back) values.push_back(fresh[i - back]);
    ExpectSameAsLibrary(values);
}

// What a number's text reads as and where it ends, as the library's from_chars reads it.
TEST(ShortestDouble, ReadsANumbersTextAsTheLibraryReadsIt) {
    for (const std::string text : {"12.5",
                                   "12.5x",
                                   "-0",
                                   "-.5",
                                   "5.",
                                   "0.30000000000000004",
                                   "1e",
                                   "1e+",
                                   "2E-3,",
                                   "1e-400",
                                   "4.9406564584124654e-324",
                                   "2.4703282292062328e-324",
                                   "1.7976931348623157e308",
                                   "0x1p3",
                                   "00012",
                                   "-inf",
                                   "-Infinity",
                                   "-nan",
                                   "-nan(12)",
                                   "-nano",
                                   "123456789012345678901234567890"}) {
        double ours = 0, library = 0;
        const char* end = platform::ReadDecimal(text.data(), text.data() + text.size(), ours);
        const auto [libraryEnd, ec] =
            std::from_chars(text.data(), text.data() + text.size(), library);
        ASSERT_EQ(end, libraryEnd) << text;
        // Out of range, as with 1e-400, from_chars leaves its value untouched, so just the end is
        // compared.
        if (ec == std::errc{}) {
            EXPECT_EQ(std::bit_cast<uint64_t>(ours), std::bit_cast<uint64_t>(library)) << text;
        }
    }
    double value = 7;
    for (const std::string text : {"", "-", ".", "-.", "+", "e5", "-x"})
        EXPECT_EQ(platform::ReadDecimal(text.data(), text.data() + text.size(), value), nullptr)
            << text;
    EXPECT_EQ(value, 7);
}

TEST(ShortestDouble, TooShortABufferWritesNothing) {
    char text[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(Ours(0.125), "0.125"); // and again, when it was written before
    // 0.125 needs five characters. It has just been written once, so the refusal must hold for a
    // repeated value as well; 0.25 fills the four exactly, as no terminator is added.
    EXPECT_EQ(platform::WriteShortest(text, text + 4, 0.125), nullptr);
    EXPECT_EQ(std::string(text, 4), "xxxx");
    EXPECT_EQ(platform::WriteShortest(text, text + 4, 0.25), text + 4);
    EXPECT_EQ(std::string(text, 4), "0.25");
}

} // namespace
