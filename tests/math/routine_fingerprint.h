#pragma once
// Fingerprints of the flight's trigonometry (platform/math/trig.h) over millions of arguments:
// the ranges the flight, its drills and its debrief use, and the awkward ones of each routine
// (both sides of every branch of its code, the multiples of pi/2 its reduction works against,
// every power of two, the ends of its domain, zeros, subnormals, infinities and NaN). The native
// programs and the page's compute them alike (math_fingerprint) and are held to the same
// figures, tests/math/fingerprints.txt.

#include <string>

namespace math_fingerprint {

// The routines fingerprinted: ours, or the C library's of the same name.
struct Routines {
    double (*sin)(double);
    double (*cos)(double);
    double (*atan)(double);
    double (*atan2)(double, double);
    double (*asin)(double);
    double (*hypot)(double, double);
};
Routines Ours();
Routines CLibrary();

// A line for each routine and family of arguments, "sin flight 1432003 0123456789abcdef": the
// number of arguments and a 64-bit hash of the results' bits (any NaN counted as one, its sign
// and payload being the machine's).
std::string Fingerprints(const Routines& routines);

} // namespace math_fingerprint
