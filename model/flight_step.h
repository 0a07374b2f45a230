#pragma once

namespace model {

// One time step: distance and radial of the position as it stands, then the move along the
// rounded heading and with the wind (model/wind.h), then the turn; with the vertical dimension
// the climb or descent (model/altitude.h).
void FlightStep();

} // namespace model
