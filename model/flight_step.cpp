#include "model/flight_step.h"

#include "model/altitude.h"
#include "model/round.h"
#include "model/state.h"
#include "model/wind.h"
#include "platform/math/trig.h"

#include <cmath>

namespace model {

namespace {

void ComputeDistanceAndRadial() {
    const double dy = std::fabs(aircraftY - stationY);
    const double dx = std::fabs(aircraftX - stationX);
    distance = std::sqrt(dy * dy + dx * dx);
    if (dx > 0) {
        const double t = platform::math::Atan(dy / dx) * 57.2957795;
        const bool above = aircraftY < stationY;
        if (aircraftX > stationX)
            radial = above ? 90 - t : 90 + t;
        else
            radial = above ? 270 + t : 270 - t;
    } else {
        radial = aircraftY > stationY ? 180 : 0;
    }
    // North is 360, never 0.
    if (radial < 1) radial = radial + 360;
}

void Move() {
    const double a = (Round(heading) + 90) * 0.0174532925;
    stepX = platform::math::Cos(a) * speed;
    stepY = platform::math::Sin(a) * speed * aspectRatio;
    aircraftX = aircraftX + stepX;
    aircraftY = aircraftY + stepY;
    // The air moves the aircraft too; in calm air nothing is added, not even a zero.
    if (windBlowing) {
        aircraftX = aircraftX + windX;
        aircraftY = aircraftY + windY;
    }
}

void Turn() {
    heading = heading + turnRate;
    if (heading < 0) heading = heading + 360;
    if (heading > 360) heading = heading - 360;
    // A turn rate beyond a full circle a pass outruns the one correction above; bring the
    // heading back into 0 to 360 so that every table angle the panel forms from it stays in
    // range. Within a circle a pass this never applies, so the heading is exactly as above.
    if (heading < 0 || heading > 360) {
        heading = std::fmod(heading, 360);
        if (heading < 0) heading = heading + 360;
    }
}

} // namespace

void FlightStep() {
    ComputeDistanceAndRadial();
    Move();
    Turn();
    if (altitudeFlown) ClimbOrDescend();
}

} // namespace model
