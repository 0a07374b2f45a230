/*
 * Puts the shown copies back to their start values and collects, in one comparable record, what
 * the instruments would show for the model's present state.
 */
#include "panel/shown_copies.h"

#include "model/altitude.h"
#include "model/round.h"
#include "model/state.h"
#include "panel/map_plot.h"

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
    // NAN equals nothing, itself included, so the first altitude and vertical speed compared
    // always count as changed.
    shownAltitude = NAN;
    shownVerticalSpeed = NAN;
    shownClockSeconds = UINT64_MAX;
    // The HSI's and the RMI's cards are drawn for the rounded heading, their pictures then.
    const auto h = static_cast<int16_t>(model::RoundToInt(model::heading));
    shownHsi = {h, 0, 0, ' '};
    shownRmiHeading = h;
}

// Distance is divided by 20 before rounding, so 240 becomes 12; vertical speed goes in unrounded.
ValuesToShow ValuesToShowNow() {
    return {PlottedCoordinate(model::aircraftX),
            PlottedCoordinate(model::aircraftY),
            model::RoundToInt(model::heading),
            model::RoundToInt(model::relativeBearing),
            model::Round(model::cdiDeflection),
            model::Round(model::distance / 20),
            model::obsCourse,
            model::toFromFlag,
            model::Round(model::altitude),
            model::verticalSpeed,
            model::clockSeconds};
}

} // namespace panel
