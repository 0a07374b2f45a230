#pragma once
// Forced into every source of the page build: the C++20 library parts its C++ library (an
// older libc++) does not have yet, so the same sources build there unchanged.

#include "platform/web/shortest_double.h"

#include <charconv>
#include <version>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// The plain floating-point form: the fewest characters that read back as the same value.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char* end = platform::WriteShortest(first, last, value);
    return end ? to_chars_result{end, errc{}} : to_chars_result{last, errc::value_too_large};
}

// Reads a plain decimal number, as the native from_chars does for what the program writes:
// no leading space or plus sign, the whole number or nothing.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    if (first == last || !(*first == '-' || *first == '.' || (*first >= '0' && *first <= '9')))
        return {first, errc::invalid_argument};
    const char* end = platform::ReadDecimal(first, last, value);
    return end ? from_chars_result{end, errc{}} : from_chars_result{first, errc::invalid_argument};
}

} // namespace std
