#pragma once
// Which drill, if any, this run flies: from the environment, read once at start.
//
//   VANTOREL_DRILL   vor-outbound | vor-inbound | adf-inbound | station-passage
//   VANTOREL_SEED    the drill's seed, 0 to 18446744073709551615 (drawn and shown if unset)

#include "model/drill.h"

#include <cstdint>
#include <functional>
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
using DrillEnvLookup = std::function<const char*(const char*)>;
bool ParseDrillSettings(const DrillEnvLookup& env, std::optional<DrillChoice>& choice,
                        std::string& error);

// The start of the drill asked for in the environment, its seed drawn when not given; a bad
// value is written to stderr and the process ends with exit code 2.
std::optional<model::DrillStart> ReadDrillOrExit();

// A seed for a drill flown without one: small enough to read out and type again.
uint64_t DrawSeed();

} // namespace shell
