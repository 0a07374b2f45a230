#pragma once
// The flight log's columns, in the order they are written: the one definition the trainer's
// writer and the debrief's reader share, so the two cannot drift apart.

#include <array>
#include <cstddef>
#include <string_view>

namespace flightlog {

enum Column : size_t {
    Pass,
    Key,
    AircraftX,
    AircraftY,
    Heading,
    Speed,
    TurnRate,
    Distance,
    Radial,
    RelativeBearing,
    ObsCourse,
    ToFromFlag,
    CdiDeflection,
    ColumnCount
};

inline constexpr std::array<std::string_view, ColumnCount> ColumnNames = {
    "pass",     "key",    "aircraftX",       "aircraftY", "heading",    "speed",        "turnRate",
    "distance", "radial", "relativeBearing", "obsCourse", "toFromFlag", "cdiDeflection"};

namespace detail {

constexpr size_t HeaderLength() {
    size_t n = 0;
    for (std::string_view name : ColumnNames) n += name.size() + 1;
    return n;
}

struct HeaderText {
    char text[HeaderLength() + 1] = {};
    constexpr HeaderText() {
        size_t at = 0;
        for (size_t i = 0; i < ColumnCount; ++i) {
            for (char c : ColumnNames[i]) text[at++] = c;
            text[at++] = i + 1 < ColumnCount ? ',' : '\n';
        }
    }
};

inline constexpr HeaderText Header{};

} // namespace detail

// The header line, names joined by commas, ending in a newline.
inline constexpr std::string_view HeaderLine{detail::Header.text, detail::HeaderLength()};

} // namespace flightlog
