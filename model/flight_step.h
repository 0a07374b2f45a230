#pragma once

namespace model {

// One time step: distance and radial of the position as it stands, then the move along the
// rounded heading and with the wind (model/wind.h), then the turn.
void FlightStep();

} // namespace model
