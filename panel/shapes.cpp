#include "panel/shapes.h"
namespace panel {
ScreenPoint PolarPoint(int cx, int cy, int, int, double) {
    return {cx, cy};
}
} // namespace panel
