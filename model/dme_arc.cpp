#include "model/dme_arc.h"

#include "model/drill.h"

#include <cmath>

namespace model {

bool ArcOnMap(double radius, int fromRadial, int span, int turns) {
    for (int i = 0; i <= span; ++i) {
        const auto [x, y] = PointOnRadial(fromRadial + turns * i, radius);
        if (x < CommonMap.left || x > CommonMap.right || y < CommonMap.top || y > CommonMap.bottom)
            return false;
    }
    return true;
}

} // namespace model
