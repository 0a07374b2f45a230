#include "model/pixel_ratio.h"

#include "model/state.h"
#include "platform/screen/graphics.h"

namespace model {

void ComputeAspectRatio() {
    uint16_t xasp = 0, yasp = 0;
    GetAspectRatio(xasp, yasp);
    // A mode that reports no height would make every vertical offset infinite: keep square
    // pixels then.
    if (yasp == 0) return;
    aspectRatio = static_cast<double>(xasp) / static_cast<double>(yasp);
}

} // namespace model
