#include "panel/shown_copies.h"

#include "model/state.h"

namespace panel {

void ResetShownCopies() {
    shownHeading = model::heading;
    shownDistance = 0;
    shownObs = 0;
    shownCdiDeflection = 0;
    shownToFromFlag = ' ';
    shownAdfAngle = 0;
    shownMapX = 0;
    shownMapY = 0;
}

} // namespace panel
