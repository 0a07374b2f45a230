#include "panel/map_plot.h"
namespace panel {
void UpdateMapAndDi() {}
} // namespace panel
