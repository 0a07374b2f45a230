#include "panel/adf_needle.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/layout.h"
#include "panel/rmi.h"
#include "panel/shown_copies.h"
#include "platform/screen/graphics.h"

#include <bit>
#include <cstdint>

namespace panel {

void ComputeAdfNeedle(int n, ScreenPoint (&points)[4]) {
    for (int i = 0; i < 4; ++i)
        points[i] = PolarPoint(adfCentreX, adfCentreY, AdfNeedleShape[i].angle + n + 90,
                               AdfNeedleShape[i].radius);
}

void DrawAdfNeedle(const ScreenPoint (&p)[4]) {
    Line(adfCentreX, adfCentreY, p[0].x, p[0].y);
    Line(adfCentreX, adfCentreY, p[1].x, p[1].y);
    Line(p[0].x, p[0].y, p[2].x, p[2].y);
    Line(p[0].x, p[0].y, p[3].x, p[3].y);
}

namespace {

// The bearing, bit for bit, that the shown angle was last found to match: the same bearing
// with the same shown angle needs no rounding.
struct AdfInput {
    uint64_t bearing;
    int16_t shown;
    bool known;
};
AdfInput lastAdf = {};

} // namespace

void UpdateAdfNeedle() {
    if (displays.rmi) UpdateRmiCard();
    const uint64_t bearing = std::bit_cast<uint64_t>(model::relativeBearing);
    if (lastAdf.known && bearing == lastAdf.bearing && shownAdfAngle == lastAdf.shown) return;
    const int64_t n = model::RoundToInt(model::relativeBearing);
    lastAdf = {bearing, static_cast<int16_t>(n), n == static_cast<int16_t>(n)};
    if (n == shownAdfAngle) return;
    shownAdfAngle = static_cast<int16_t>(n);

    for (int i = 0; i < 4; ++i) adfOldNeedlePoints[i] = adfNeedlePoints[i];
    ComputeAdfNeedle(static_cast<int>(n), adfNeedlePoints);

    // XOR: the new needle first, then the old one again, which takes it off.
    SetColor(14);
    DrawAdfNeedle(adfNeedlePoints);
    DrawAdfNeedle(adfOldNeedlePoints);
}

} // namespace panel
