#pragma once
// What the map shows of a drill that asks the pilot where the aircraft is
// (orientation_start.h): a cross the pilot moves over the map with the flight keys, and once a
// mark is made the aircraft where it stood beside the mark. The drill sets them before each
// pass; the panel draws them (panel/map_marks.h).

#include "model/drill.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace model {

struct MapMarks {
    bool cross = false; // the pilot's cross, at crossX, crossY
    int crossX = 0, crossY = 0;
    bool reveal = false; // the aircraft where it stood, and the mark made
    int aircraftX = 0, aircraftY = 0, heading = 0;
    int markX = 0, markY = 0;
    // How far off the mark is, as the drill graded it: tenths of a degree of radial, hundredths
    // on the DME; and whether that is within its limits.
    unsigned radialTenths = 0, distanceHundredths = 0;
    bool passed = false;
    bool operator==(const MapMarks&) const = default;
};
inline MapMarks mapMarks;

// The most map units either way a mark is given in, as a key script's mark:X,Y takes them.
inline constexpr int MostMarkUnits = 32767;

// A mark the pointer made on the map in a pass, which a drill took: the link and the record
// beside the log keep them, so that the flight is flown and judged again as it was.
struct PointerMark {
    uint64_t pass; // the main-loop pass it was made in, from 1
    int x, y;      // map units from the station
    bool operator==(const PointerMark&) const = default;
};

// Of marks kept in passes one after another, the one made in `pass`, looked for from `next` on
// and passed over by it; none. A flight flown again takes them so, pass by pass.
inline const PointerMark* MarkOfPass(const std::vector<PointerMark>& marks, size_t& next,
                                     uint64_t pass) {
    while (next < marks.size() && marks[next].pass < pass) ++next;
    return next < marks.size() && marks[next].pass == pass ? &marks[next++] : nullptr;
}

// Map units a press of a flight key moves the cross.
inline constexpr int CrossStep = 5;

// The cross moved by a flight key, as the keypad lays them out: 8 north, 2 south, 4 west,
// 6 east, 7, 9, 1 and 3 between them; kept on the part of the map every adapter shows. False,
// and the cross as it was, for any other key.
inline bool MoveCross(int code, int& x, int& y) {
    int east = 0, south = 0;
    switch (code) {
    case '8': south = -1; break;
    case '2': south = 1; break;
    case '4': east = -1; break;
    case '6': east = 1; break;
    case '7': east = -1, south = -1; break;
    case '9': east = 1, south = -1; break;
    case '1': east = -1, south = 1; break;
    case '3': east = 1, south = 1; break;
    default: return false;
    }
    x = std::clamp(x + east * CrossStep, int(CommonMap.left), int(CommonMap.right));
    y = std::clamp(y + south * CrossStep, int(CommonMap.top), int(CommonMap.bottom));
    return true;
}

// A mark's errors as the pilot is told them, on the map and beside it: "4.2 degrees, 0.03 DME
// off".
inline std::string MarkOffText(unsigned radialTenths, unsigned distanceHundredths) {
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u degrees, %u.%02u DME off", radialTenths / 10,
                  radialTenths % 10, distanceHundredths / 100, distanceHundredths % 100);
    return text;
}

} // namespace model
