#include "panel/first_draw.h"
namespace panel {
void DrawInitialInstruments() {}
} // namespace panel
