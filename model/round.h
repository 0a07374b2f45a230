#pragma once
// Rounding as the program uses it everywhere: to the nearest integer, halves away from zero.

#include <cmath>
#include <cstdint>

namespace model {

inline double Round(double x) {
    return std::round(x);
}

// Round to a 64-bit integer, saturating at the ends of the range (NaN gives 0).
inline int64_t RoundToInt(double x) {
    const double r = std::round(x);
    if (!(r == r)) return 0;
    if (r >= 9.2233720368547758e18) return INT64_MAX;
    if (r <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(r);
}

} // namespace model
