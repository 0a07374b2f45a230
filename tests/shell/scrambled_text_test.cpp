#include "shell/scrambled_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Unscrambled(std::string_view stored) {
    std::string shown;
    for (size_t k = 1; k <= stored.size(); ++k) shown += shell::UnscrambledChar(k, stored[k - 1]);
    return shown;
}

} // namespace

TEST(Scramble, EveryCodeRoundTripsAtEveryPositionOfAFullLine) {
    // Positions past 255 wrap the position sum; both directions must stay one-to-one.
    for (size_t k : {1u, 2u, 74u, 255u, 256u, 257u}) {
        for (int code = 0; code < 256; ++code) {
            const char c = static_cast<char>(code);
            EXPECT_EQ(shell::UnscrambledChar(k, shell::ScrambledChar(k, c)), c) << k << " " << code;
            EXPECT_EQ(shell::ScrambledChar(k, shell::UnscrambledChar(k, c)), c) << k << " " << code;
        }
    }
}

TEST(Scramble, ShownCharacterFollowsThePositionSumAndTheMask) {
    // Position 1, stored 0: (1 + 0) xor mask; position 3, stored 255: (3 + 255) mod 256 = 2.
    EXPECT_EQ(uint8_t(shell::UnscrambledChar(1, 0)), 1 ^ shell::ScrambleMask);
    EXPECT_EQ(uint8_t(shell::UnscrambledChar(3, char(255))), 2 ^ shell::ScrambleMask);
}

TEST(Scramble, StoredNoticeLinesHaveTheirLengthsAndShowPlainText) {
    const struct {
        std::string_view stored;
        size_t length;
    } lines[] = {
        {shell::TitleNoticeRow16, 74},           {shell::TitleNoticeRows18To21[0], 71},
        {shell::TitleNoticeRows18To21[1], 71},   {shell::TitleNoticeRows18To21[2], 71},
        {shell::TitleNoticeRows18To21[3], 71},   {shell::ClosingNoticeLine5, 54},
        {shell::ClosingNoticeLines7To10[0], 13}, {shell::ClosingNoticeLines7To10[1], 18},
        {shell::ClosingNoticeLines7To10[2], 20}, {shell::ClosingNoticeLines7To10[3], 17},
    };
    for (const auto& line : lines) {
        ASSERT_EQ(line.stored.size(), line.length);
        const std::string shown = Unscrambled(line.stored);
        SCOPED_TRACE(shown);
        // Printable ASCII throughout, and no edge spaces: a wrong mask or a broken escape in
        // the stored bytes shows up here.
        for (char c : shown) EXPECT_TRUE(c >= 32 && c < 127) << int(uint8_t(c));
        EXPECT_NE(shown.front(), ' ');
        EXPECT_NE(shown.back(), ' ');
        // Stored as scrambled bytes, not as the text itself.
        EXPECT_NE(std::string(line.stored), shown);
    }
}
