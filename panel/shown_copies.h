#pragma once
// For each instrument the value it was last drawn for: an instrument redraws only when the
// value it would show now differs from its shown copy.

#include <cmath>
#include <cstdint>

namespace panel {

inline double shownHeading = 270;            // rounded heading the DI card is drawn for
inline double shownDistance = 0;             // DME readout in tenths
inline double shownObs = 0;                  // course on the OBS readout
inline double shownCdiDeflection = 0;        // rounded deflection of the VOR needle
inline char shownToFromFlag = ' ';           // flag on the VOR
inline int16_t shownAdfAngle = 0;            // rounded bearing of the ADF needle
inline int16_t shownMapX = 0, shownMapY = 0; // rounded position of the map symbol
// The vertical dimension's readouts (altitude_readouts.h): none shown yet at the start.
inline double shownAltitude = NAN;              // rounded feet
inline double shownVerticalSpeed = NAN;         // feet a minute
inline uint64_t shownClockSeconds = UINT64_MAX; // the clock's whole seconds

// The HSI's: the rounded heading its card and course picture are drawn for, the OBS course of
// its arrow, the rounded deflection its bar shows and the flag of its triangle ('n': none).
struct HsiShown {
    int16_t heading;
    double course, deflection;
    char flag;
};
inline HsiShown shownHsi = {270, 0, 0, ' '};
inline int16_t shownRmiHeading = 270; // rounded heading the RMI's card is drawn for

// The start values, shownHeading copied from model::heading. Called right after
// model::InitSimulation.
void ResetShownCopies();

// The value each instrument would show for the model's state now, as its update compares it
// with the shown copy. After a pass, a pass with the same values draws nothing.
struct ValuesToShow {
    int16_t mapX, mapY;
    int64_t heading, adfAngle;
    double cdiDeflection, distanceTenths, obsCourse;
    char toFromFlag;
    double altitude, verticalSpeed;
    uint64_t clockSeconds;
    bool operator==(const ValuesToShow&) const = default;
};
ValuesToShow ValuesToShowNow();

} // namespace panel
