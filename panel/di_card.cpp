#include "panel/di_card.h"
namespace panel {
void DrawDiLabel(int, int) {}
void DrawDiLabels() {}
void DrawDiTicks() {}
} // namespace panel
