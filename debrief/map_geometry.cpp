/*
 * Lays out the map for one graphics mode from its screen size and aspect ratio, rounding to whole
 * pixels at each step.
 */
#include "debrief/map_geometry.h"

#include "model/round.h"
#include "platform/math/trig.h"

#include <cmath>

namespace debrief {

namespace {

struct Polar {
    int angle, radius;
};
// The runway's outline and centre line, as polar points about the map centre.
constexpr Polar Runway[7] = {{356, 80}, {4, 80}, {176, 80}, {184, 80},
                             {356, 80}, {0, 75}, {180, 75}};

int Rounded(double v) {
    return static_cast<int>(model::Round(v));
}

} // namespace

MapGeometry GeometryFor(char code) {
    MapGeometry g;
    switch (code) {
    case 'e': g = {"EGA", 639, 349, 0.775}; break;
    case 'h': g = {"Hercules", 719, 347, 0.75}; break;
    // Any other code, 'v' included, gets VGA.
    default: g = {"VGA", 639, 479, 1.0}; break;
    }
    const int third = g.maxX / 3, half = third / 2;
    const int mapX = third - half;
    // The centre column is made odd: 639 gives 213 - 106 = 107, which stays, while 719 gives 239 -
    // 119 = 120, moved to 121.
    g.mapCentreX = mapX % 2 == 0 ? mapX + 1 : mapX;
    g.mapCentreY = g.maxY / 3;
    g.frameBottomY = Rounded(g.maxY / 1.875);
    for (int j = 0; j < 7; ++j) {
        // The panel's tables: whole-degree cosines and aspect-corrected sines, times 1024.
        const int t = Runway[j].angle + 300;
        // Rounded here and again after scaling; a single rounding could move a point by a pixel.
        const int cosTab = Rounded(platform::math::Cos(t * 0.0174532925194) * 1024);
        const int sinTab = Rounded(platform::math::Sin(t * 0.0174532925194) * 1024 * g.aspectRatio);
        g.runway[j] = {g.mapCentreX + Rounded(double(Runway[j].radius * cosTab) * 1.2 / 1024) + 40,
                       g.mapCentreY + Rounded(double(Runway[j].radius * sinTab) * 1.2 / 1024) - 20};
    }
    return g;
}

} // namespace debrief
