#pragma once
// What the debrief's SVG pictures share: text made safe for XML, numbers as their labels
// write them, and the steps of an axis.

#include <cmath>
#include <cstdio>
#include <string>

namespace debrief {

inline std::string Escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters are not allowed in XML; a file name can hold them.
            out += c < 0x20 ? '?' : char(c);
        }
    }
    return out;
}

// A number with so many decimals: "12.5".
inline std::string Fixed(double v, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A step of 1, 2 or 5 times a power of ten giving about n intervals over span.
inline double NiceStep(double span, int n) {
    if (!(span > 0)) return 1;
    const double raw = span / n, power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

} // namespace debrief
