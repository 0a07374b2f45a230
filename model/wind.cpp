#include "model/wind.h"

#include "model/seeded_random.h"
#include "model/state.h"
#include "platform/math/trig.h"

#include <cmath>

namespace model {

namespace {

// Mixed into the seed so that the wind's draws are not the drill start's.
constexpr uint64_t WindStream = 0x57494E44u; // "WIND"

} // namespace

void SetWind(const Wind& wind) {
    windBlowing = !wind.Calm();
    windX = windY = 0;
    if (!windBlowing) return;
    // In the flight step's own degree-to-radian constant; the wind blows towards FROM + 180.
    const double d = wind.knots / 2160.0;
    const double t = (wind.from + 180) * 0.0174532925;
    windX = d * platform::math::Sin(t);
    windY = -d * platform::math::Cos(t) * aspectRatio;
}

Wind RandomWind(uint64_t seed) {
    SeededRandom random{seed ^ WindStream};
    Wind w;
    w.from = static_cast<int>(10 * random.Between(1, 36));
    w.knots = static_cast<int>(random.Between(5, 25));
    return w;
}

} // namespace model
