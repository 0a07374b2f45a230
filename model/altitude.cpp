#include "model/altitude.h"

#include "model/state.h"

#include <algorithm>

namespace model {

void SwitchOffAltitude() {
    altitudeFlown = false;
    altitude = 0;
    verticalSpeed = 0;
    groundReached = false;
    clockRunning = false;
    clockSeconds = 0;
    clockPassesIntoSecond = 0;
    clockRate = ClockPassesASecond;
}

void StartAltitude(double feet) {
    SwitchOffAltitude();
    altitudeFlown = true;
    altitude = feet;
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

void StartClock(int passesASecond) {
    clockRunning = true;
    clockSeconds = 0;
    clockPassesIntoSecond = 0;
    clockRate = passesASecond > 0 ? passesASecond : ClockPassesASecond;
}

void RestoreAltitude(double feet, double feetAMinute) {
    altitudeFlown = true;
    altitude = feet;
    verticalSpeed = feetAMinute;
    if (altitude <= 0) groundReached = true;
    TickClock();
}

} // namespace model
