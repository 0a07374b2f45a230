#include "panel/trig_tables.h"

#include "model/round.h"
#include "model/state.h"
#include "platform/math/trig.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace panel {

void TrigTable::IndexOutOfRange(int angle) {
    // A picture asked for an angle the tables do not hold: a fault in the caller, never data.
    std::fprintf(stderr, "vantorel: trig table index %d out of range\n", angle);
    std::abort();
}

void FillTrigTables() {
    for (int a = TrigTable::First; a <= TrigTable::Last; ++a) {
        CosTab.at(a) =
            static_cast<int32_t>(model::Round(platform::math::Cos(a * 0.0174532925194) * 1024));
        SinTab.at(a) = static_cast<int32_t>(
            model::Round(platform::math::Sin(a * 0.0174532925194) * 1024 * model::aspectRatio));
    }
}

} // namespace panel
