#pragma once
// Which drill, if any, this run flies: from the environment, read once at start.
//
//   VANTOREL_DRILL   none | vor-outbound | vor-inbound | adf-inbound | station-passage
//   VANTOREL_SEED    the drill's seed, 0 to 18446744073709551615 (drawn and shown if unset)

#include "model/drill.h"
#include "platform/system.h"

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

struct DrillChoice {
    model::DrillKind kind;
    std::optional<uint64_t> seed; // none: one is drawn
};

// Reads the drill settings from a lookup. False with a one-line error naming the variable
// and what it accepts when a value can't be used; choice is then left empty, as it is when
// no drill is asked for.
bool ParseDrillSettings(const platform::EnvLookup& env, std::optional<DrillChoice>& choice,
                        std::string& error);

// The start of the drill asked for (the command line over the environment), its seed drawn
// when not given; a bad value is written to stderr, worded by explain, and the process ends
// with exit code 2.
std::optional<model::DrillStart> ReadDrillOrExit(const platform::EnvLookup& env,
                                                 const platform::ErrorWording& explain);

// A seed for a drill flown without one: small enough to read out and type again.
uint64_t DrawSeed();

} // namespace shell
