#include "model/altitude.h"

#include "model/state.h"

#include <algorithm>

namespace model {

void StartAltitude(double feet) {
    altitudeFlown = true;
    altitude = feet;
    verticalSpeed = 0;
    groundReached = false;
    clockRunning = false;
    clockPasses = 0;
    clockRate = ClockPassesASecond;
}

void ClimbFaster() {
    if (altitudeFlown)
        verticalSpeed = std::min(verticalSpeed + VerticalSpeedStep, MostVerticalSpeed);
}

void DescendFaster() {
    if (altitudeFlown)
        verticalSpeed = std::max(verticalSpeed - VerticalSpeedStep, -MostVerticalSpeed);
}

void LevelOff() {
    if (altitudeFlown) verticalSpeed = 0;
}

void ClimbOrDescend() {
    altitude = altitude + verticalSpeed / PassesAMinute;
    // The field is at 0 ft: the aircraft goes no lower.
    if (altitude <= 0) {
        altitude = 0;
        groundReached = true;
    }
    if (clockRunning) ++clockPasses;
}

void StartClock(int passesASecond) {
    clockRunning = true;
    clockPasses = 0;
    clockRate = passesASecond > 0 ? passesASecond : ClockPassesASecond;
}

void RestoreAltitude(double feet, double feetAMinute) {
    altitudeFlown = true;
    altitude = feet;
    verticalSpeed = feetAMinute;
    if (altitude <= 0) groundReached = true;
    if (clockRunning) ++clockPasses;
}

} // namespace model
