#include "panel/rmi.h"

#include "model/round.h"
#include "model/state.h"
#include "panel/adf_needle.h"
#include "panel/compass_card.h"
#include "panel/dial_faces.h"
#include "panel/layout.h"
#include "panel/shown_copies.h"
#include "panel/symbol_clearance.h"
#include "platform/screen/graphics.h"

namespace panel {

namespace {

CompassCard Card() {
    return {adfCentreX, adfCentreY, {}};
}

void TurnTo(int h) {
    TurnCard(Card(), shownRmiHeading, h);
    shownRmiHeading = static_cast<int16_t>(h);
}

} // namespace

void DrawRmiFace() {
    DrawCardTicks(Card(), DiTickPhase(shownRmiHeading));
}

void DrawRmiMovingParts() {
    TurnTo(static_cast<int>(model::RoundToInt(model::heading)));
}

void UpdateRmiCard() {
    const int h = static_cast<int>(model::RoundToInt(model::heading));
    if (h == shownRmiHeading) return;
    // Its labels are text, erased in black and written in white, which the needle's XOR
    // picture over them would not survive: the needle is off while the card turns.
    const bool lifted = LiftMapSymbolOverDial(adfCentreX, adfCentreY);
    SetColor(14);
    DrawAdfNeedle(adfNeedlePoints);
    TurnTo(h);
    SetColor(14);
    DrawAdfNeedle(adfNeedlePoints);
    PutBackMapSymbol(lifted);
}

} // namespace panel
