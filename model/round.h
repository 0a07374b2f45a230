#pragma once
// Rounding as the program uses it everywhere: to the nearest integer, halves away from zero.
// Every pass rounds some ten values, so this is inline and exact rather than a library call:
// it gives the same double as std::round for every input, signed zeros, NaN and infinities
// included.

#include <cmath>
#include <cstdint>

namespace model {

inline double Round(double x) {
    // From 2^52 on every double is whole; infinities and NaN come back as they are.
    if (!(std::fabs(x) < 4503599627370496.0)) [[unlikely]]
        return x;
    // Truncation toward zero; x - t is exact here, so comparing it with a half is too
    // (no x + 0.5, which goes wrong just below a half).
    const double t = static_cast<double>(static_cast<int64_t>(x));
    const double rest = x - t;
    const double r = t + double(int(rest >= 0.5) - int(rest <= -0.5));
    return std::copysign(r, x); // r is 0 or has x's sign: -0.3 gives -0, as std::round does
}

// Round to a 64-bit integer, saturating at the ends of the range (NaN gives 0).
inline int64_t RoundToInt(double x) {
    if (std::fabs(x) < 4503599627370496.0) [[likely]] {
        const int64_t i = static_cast<int64_t>(x);
        const double rest = x - static_cast<double>(i);
        return i + int(rest >= 0.5) - int(rest <= -0.5);
    }
    if (!(x == x)) return 0;
    if (x >= 9.2233720368547758e18) return INT64_MAX;
    if (x <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(x);
}

} // namespace model
