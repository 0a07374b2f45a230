#include "model/flight_step.h"
namespace model {
void FlightStep() {}
} // namespace model
