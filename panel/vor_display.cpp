#include "panel/vor_display.h"
namespace panel {
ScreenPoint VorNeedlePivot() {
    return {0, 0};
}
ScreenPoint VorNeedleEndFor(double) {
    return {0, 0};
}
void DrawVorNeedle(ScreenPoint) {}
void UpdateVorDisplay() {}
} // namespace panel
