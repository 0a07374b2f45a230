#include "panel/layout.h"
namespace panel {
void ComputeLayout() {}
} // namespace panel
