/*
 * Sets the altitude, vertical speed and clock at a flight's start, on a key press or from a logged
 * pass. Vertical speed is changed only through SetVerticalSpeed, which keeps the climb per pass in
 * step.
 */
#include "model/altitude.h"

#include "model/state.h"

#include <algorithm>

namespace model {

void SwitchOffAltitude() {
    altitudeFlown = false;
    altitude = 0;
    SetVerticalSpeed(0);
    groundReached = false;
    clockRunning = false;
    clockSeconds = 0;
    clockPasses = 0;
    clockNextSecond = UINT64_MAX;
    clockRate = ClockPassesASecond;
}

void StartAltitude(double feet) {
    SwitchOffAltitude();
    altitudeFlown = true;
    altitude = feet;
}

void ClimbFaster() {
    if (altitudeFlown)
        SetVerticalSpeed(std::min(verticalSpeed + VerticalSpeedStep, MostVerticalSpeed));
}

void DescendFaster() {
    if (altitudeFlown)
        SetVerticalSpeed(std::max(verticalSpeed - VerticalSpeedStep, -MostVerticalSpeed));
}

void LevelOff() {
    if (altitudeFlown) SetVerticalSpeed(0);
}

void StartClock(int passesASecond) {
    clockRunning = true;
    clockSeconds = 0;
    clockPasses = 0;
    clockRate = passesASecond > 0 ? passesASecond : ClockPassesASecond;
    // At 120 passes a second the first second falls on the 120th tick.
    clockNextSecond = uint64_t(clockRate);
}

void RestoreAltitude(double feet, double feetAMinute) {
    altitudeFlown = true;
    altitude = feet;
    SetVerticalSpeed(feetAMinute);
    if (altitude <= 0) groundReached = true;
    // The restored pass counts on the clock too, after the ground test, as in ClimbOrDescend.
    TickClock();
}

} // namespace model
