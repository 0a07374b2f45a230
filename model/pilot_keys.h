#pragma once

#include <cstdint>

namespace model {

// Reads at most one waiting key and applies it: 8/2 thrust, 4/6 turn, 5 straight,
// Space or 0 cut thrust, -/+/= OBS course, Esc quit; with the vertical dimension 9/3 climb or
// descend faster, 7 level off (model/altitude.h). Never waits. An aircraft standing still
// (aircraftStill) takes the OBS keys and Esc alone.
void ReadPilotKey();

// What ReadPilotKey does with the code it read (a flight flown again from its keys).
void ApplyPilotKey(uint8_t code);

} // namespace model
