#pragma once
// The flight log's columns, in the order they are written: the one definition the trainer's
// writer and the debrief's reader share, so the two cannot drift apart. Every flight logs the
// columns up to cdiDeflection; a flight with the vertical dimension (an approach) appends
// altitude and verticalSpeed.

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
    Altitude,
    VerticalSpeed,
    ColumnCount
};

// The columns of every flight; the rest only of a flight with altitude.
inline constexpr size_t EveryFlightsColumns = Altitude;

inline constexpr std::array<std::string_view, ColumnCount> ColumnNames = {
    "pass",      "key",        "aircraftX",     "aircraftY", "heading",
    "speed",     "turnRate",   "distance",      "radial",    "relativeBearing",
    "obsCourse", "toFromFlag", "cdiDeflection", "altitude",  "verticalSpeed"};

namespace detail {

constexpr size_t HeaderLength(size_t columns) {
    size_t n = 0;
    for (size_t i = 0; i < columns; ++i) n += ColumnNames[i].size() + 1;
    return n;
}

template <size_t Columns> struct HeaderText {
    char text[HeaderLength(Columns) + 1] = {};
    constexpr HeaderText() {
        size_t at = 0;
        for (size_t i = 0; i < Columns; ++i) {
            for (char c : ColumnNames[i]) text[at++] = c;
            text[at++] = i + 1 < Columns ? ',' : '\n';
        }
    }
};

inline constexpr HeaderText<EveryFlightsColumns> Header{};
inline constexpr HeaderText<ColumnCount> AltitudeHeader{};

} // namespace detail

// The header line, names joined by commas, ending in a newline: of every flight, and of a
// flight with altitude.
inline constexpr std::string_view HeaderLine{detail::Header.text,
                                             detail::HeaderLength(EveryFlightsColumns)};
inline constexpr std::string_view AltitudeHeaderLine{detail::AltitudeHeader.text,
                                                     detail::HeaderLength(ColumnCount)};

} // namespace flightlog
