/*
 * Puts the moving parts on the screen for the first time, over the static faces and with XOR mode
 * already set. Each XOR picture is drawn once and its points are kept, because later updates erase
 * it by drawing those same points again.
 */
#include "panel/first_draw.h"

#include "model/flight_step.h"
#include "model/radio.h"
#include "model/round.h"
#include "model/state.h"
#include "panel/adf_needle.h"
#include "panel/di_card.h"
#include "panel/flown_track.h"
#include "panel/hsi.h"
#include "panel/layout.h"
#include "panel/map_marks.h"
#include "panel/map_plot.h"
#include "panel/rmi.h"
#include "panel/symbol_clearance.h"
#include "panel/trig_tables.h"
#include "panel/vor_display.h"
#include "platform/screen/graphics.h"

namespace panel {

namespace {

// The first outline, its scale applied as * 0.6 / 1024 to the integer product.
void DrawFirstSymbol() {
    const int px = PlottedCoordinate(model::aircraftX), py = PlottedCoordinate(model::aircraftY);
    const int h = static_cast<int>(model::RoundToInt(model::heading));
    for (int i = 0; i < 16; ++i) {
        const int t = AircraftShape[i].angle + h + 90;
        const int32_t r = AircraftShape[i].radius;
        symbolPoints[i] = {static_cast<int16_t>(px + mapCentreX +
                                                model::Round(double(CosTab[t] * r) * 0.6 / 1024)),
                           static_cast<int16_t>(py + mapCentreY +
                                                model::Round(double(SinTab[t] * r) * 0.6 / 1024))};
        // Both outlines start equal, so the previous one never holds points that were not worked
        // out.
        previousSymbolPoints[i] = symbolPoints[i];
    }
    // A hidden symbol still gets its points, but only the track is started, at the plotted
    // position.
    if (mapSymbolHidden) return StartTrack(px, py);
    for (int i = 1; i < 16; ++i)
        Line(symbolPoints[i - 1].x, symbolPoints[i - 1].y, symbolPoints[i].x, symbolPoints[i].y);
    MapSymbolDrawn();
}

} // namespace

void DrawInitialInstruments() {
    // One pass of the model comes before any drawing, so the first picture shows the state after a
    // flight step, not the bare start values.
    model::FlightStep();
    model::ComputeRelativeBearing();
    model::ComputeVorIndication();
    DrawMovingParts();
}

void DrawMovingParts() {
    // heading equals shownHeading here: the labels appear, the tick passes cancel.
    DrawDiLabels();
    DrawDiTicks();

    // A turning card's labels before the pictures over them.
    if (displays.rmi) DrawRmiMovingParts();
    // The same colour as in UpdateAdfNeedle: XOR takes the needle off only if both draws use one
    // colour.
    SetColor(14);
    ComputeAdfNeedle(static_cast<int>(model::RoundToInt(model::relativeBearing)), adfNeedlePoints);
    for (int i = 0; i < 4; ++i) adfOldNeedlePoints[i] = adfNeedlePoints[i];
    DrawAdfNeedle(adfNeedlePoints);

    // Old and new needle ends start equal, whichever display then draws them.
    vorNeedleEnd = VorNeedleEndFor(model::Round(model::cdiDeflection));
    vorOldNeedleEnd = vorNeedleEnd;
    if (displays.hsi)
        DrawHsiMovingParts();
    else
        DrawVorNeedle(vorNeedleEnd);

    SetColor(12);
    DrawFirstSymbol();
    DrawMapMarksAfresh();
}

} // namespace panel
