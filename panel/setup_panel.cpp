/*
 * Computes the layout first, since the faces are placed by it.
 */
#include "panel/setup_panel.h"

#include "panel/dial_faces.h"
#include "panel/layout.h"

namespace panel {

void SetUpPanel() {
    ComputeLayout();
    DrawStaticFaces();
}

} // namespace panel
