#include "panel/setup_panel.h"
namespace panel {
void SetUpPanel() {}
} // namespace panel
