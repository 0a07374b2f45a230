#include "panel/layout.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/trig_tables.h"
#include "platform/screen/graphics.h"

namespace panel {

namespace {

int16_t MadeEven(int v) {
    return static_cast<int16_t>(v % 2 == 1 ? v + 1 : v);
}

int16_t RoundTo16(double v) {
    return static_cast<int16_t>(model::Round(v));
}

} // namespace

void ComputeLayout() {
    const int maxX = GetMaxX(), maxY = GetMaxY();
    const int third = maxX / 3, half = third / 2;

    adfCentreX = MadeEven(3 * third - half);
    vorCentreX = MadeEven(2 * third - half);
    diCentreX = MadeEven(third - half);

    // The map origin is odd where the instrument centres are even.
    const int mapX = third - half;
    mapCentreX = static_cast<int16_t>(mapX % 2 == 0 ? mapX + 1 : mapX);

    diCentreY = vorCentreY = adfCentreY = RoundTo16(maxY * 19 / 24.0);
    mapCentreY = static_cast<int16_t>(maxY / 3);

    // The circle's drawn vertical radius is r * aspect, so this makes it about maxY / 5.
    dialCircleRadius = RoundTo16((maxY * 5 / 25.0) / model::aspectRatio);
    dialRadius = static_cast<int16_t>(dialCircleRadius - (adapterCode == 'v' ? 1 : 2));
    shortTickInnerRadius = static_cast<int16_t>(dialRadius - RoundTo16(dialRadius / 15.0));
    longTickInnerRadius = static_cast<int16_t>(dialRadius - RoundTo16(dialRadius / 10.0));

    mapFrameBottomY = RoundTo16(maxY / 1.875);
    // The nose of the DI's fixed aircraft: shape point 1 turned by 270, scaled 1.2, 7 down.
    diLubberBottomY =
        static_cast<int16_t>(diCentreY + RoundTo16(double(58 * SinTab[270]) * 1.2 / 1024) + 7);
}

} // namespace panel
