#pragma once
// The trainer's map in screen pixels for one graphics mode, laid out as the panel lays it out.

#include <string>

namespace debrief {

struct MapGeometry {
    std::string adapter; // "VGA", "EGA" or "Hercules"
    int maxX = 639, maxY = 479;
    double aspectRatio = 1.0; // a pixel's width over its height
    int mapCentreX = 0, mapCentreY = 0, frameBottomY = 0;
    struct Point {
        int x, y;
    };
    Point runway[7] = {}; // outline 0-4, centre line 5-6
};

// code: 'v', 'e' or 'h'.
MapGeometry GeometryFor(char code);

} // namespace debrief
