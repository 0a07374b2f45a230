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

// A chart's time axis under it at y: a tick and its seconds every few, and the axis's name;
// a pass p stands at left + width * p / span.
inline void TimeTicks(std::FILE* out, double left, double width, double y, double span,
                      double passRate) {
    const double seconds = span / passRate, step = NiceStep(seconds, 8);
    for (double t = 0; t <= seconds + 1e-9; t += step) {
        const double x = left + width * (t * passRate) / span;
        std::fprintf(out,
                     "<path class=\"ax\" d=\"M%.1f %.1fv4\"/><text x=\"%.1f\" y=\"%.1f\" "
                     "text-anchor=\"middle\" font-size=\"9\">%s</text>\n",
                     x, y, x, y + 13, Fixed(t, step < 1 ? 1 : 0).c_str());
    }
    std::fprintf(out,
                 "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" font-size=\"9\">time, "
                 "s</text>\n",
                 left + width, y + 25);
}

} // namespace debrief
