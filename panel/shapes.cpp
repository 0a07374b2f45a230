#include "panel/shapes.h"

#include "model/round.h"
#include "panel/trig_tables.h"

namespace panel {

ScreenPoint PolarPoint(int cx, int cy, int t, int r, double k) {
    // The products need more than 16 bits (95 * 1024); they are exact in 32.
    const int32_t cosProduct = r * CosTab[t];
    const int32_t sinProduct = r * SinTab[t];
    return {cx + static_cast<int32_t>(model::Round(double(cosProduct) * k / 1024)),
            cy + static_cast<int32_t>(model::Round(double(sinProduct) * k / 1024))};
}

} // namespace panel
