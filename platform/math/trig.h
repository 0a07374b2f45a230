#pragma once
// The sines, cosines and arctangents a flight is worked out with, and the arcsine and the
// hypotenuse of its drills and its debrief: the same to the last bit in every program, on any
// processor and on the page, so that a flight flown again from its keys, anywhere, is the
// flight that was flown. They are glibc's generic routines, built from its source with no
// fused multiply-add (platform/math/CMakeLists.txt). The C library's own would not do: glibc
// takes variants of them that round a few results otherwise on a processor with FMA, the page's
// C library has other routines altogether, and compilers fold or pair calls to them at will.
// Exact operations (square root, fmod, remainder, rounding) come from the C library as before.

extern "C" {
double vantorel_sin(double x) noexcept;
double vantorel_cos(double x) noexcept;
double vantorel_atan(double x) noexcept;
double vantorel_atan2(double y, double x) noexcept;
double vantorel_asin(double x) noexcept;
double vantorel_hypot(double x, double y) noexcept;
}

namespace platform::math {

inline double Sin(double x) {
    return vantorel_sin(x);
}
inline double Cos(double x) {
    return vantorel_cos(x);
}
inline double Atan(double x) {
    return vantorel_atan(x);
}
inline double Atan2(double y, double x) {
    return vantorel_atan2(y, x);
}
inline double Asin(double x) {
    return vantorel_asin(x);
}
inline double Hypot(double x, double y) {
    return vantorel_hypot(x, y);
}

} // namespace platform::math
