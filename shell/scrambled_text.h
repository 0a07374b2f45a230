#pragma once
// The notice lines of the title page and the closing notice are kept in scrambled form only:
// the k-th character (k from 1) of a stored text is shown as ((k + code) mod 256) xor the
// scramble mask.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shell {

inline constexpr uint8_t ScrambleMask = 0xA5;

// The shown character at position k (1-based) of a stored text.
inline char UnscrambledChar(size_t k, char stored) {
    return static_cast<char>(((k + static_cast<uint8_t>(stored)) & 0xFF) ^ ScrambleMask);
}

// The stored form of shown character c at position k; the inverse of UnscrambledChar.
inline char ScrambledChar(size_t k, char shown) {
    return static_cast<char>(((static_cast<uint8_t>(shown) ^ ScrambleMask) - k) & 0xFF);
}

// Title page: row 16 (74 characters) and rows 18 to 21 (71 characters each).
extern const std::string_view TitleNoticeRow16;
extern const std::string_view TitleNoticeRows18To21[4];
// Closing notice: line 5 (54 characters) and lines 7 to 10 (13, 18, 20 and 17 characters).
extern const std::string_view ClosingNoticeLine5;
extern const std::string_view ClosingNoticeLines7To10[4];

} // namespace shell
