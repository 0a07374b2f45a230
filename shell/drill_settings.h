#pragma once
// Which drill, if any, this run flies, and in which wind on which VOR receiver: from the
// environment and the settings, read once at start.
//
//   VANTOREL_DRILL   none, or the name of a kind of drill (judging/drill_kinds.h)
//   VANTOREL_SEED    the seed of the drill or of a random wind, 0 to 18446744073709551615
//                    (drawn and shown if unset)

#include "model/drill.h"
#include "model/radio.h"
#include "model/wind.h"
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
// no drill is asked for. A seed without a drill is taken only for a random wind.
bool ParseDrillSettings(const platform::EnvLookup& env, std::optional<DrillChoice>& choice,
                        std::string& error, bool randomWind = false);
// The same, with every value that can't be used added to errors.
bool ParseDrillSettings(const platform::EnvLookup& env, std::optional<DrillChoice>& choice,
                        platform::SettingErrors& errors, bool randomWind = false);

// With the settings' checks, once the drill is chosen: a wind for a drill whose aircraft stands
// still (judging::DrillKindRow::standsStill), which would carry it off, adds its error.
void CheckDrillConditions(const std::optional<DrillChoice>& choice,
                          const platform::Settings& settings, platform::SettingErrors& errors);

// The start of the drill chosen, its seed drawn when not given; none without a drill.
std::optional<model::DrillStart> DrillStartOf(const std::optional<DrillChoice>& choice);

// The wind and the receiver a run flies with, the panel it is shown on, and whether under the
// hood.
struct FlightConditions {
    model::Wind wind;             // calm: none
    bool windHidden = false;      // a random wind, told when the flight ends
    std::optional<uint64_t> seed; // what a random wind was drawn from
    model::VorReceiver receiver = model::VorReceiver::Classic;
    platform::PanelChoice panel = {}; // the displays it is shown on
    bool hood = false;                // the map shows no aircraft
};

// The conditions the settings ask for: a random wind drawn from the drill's seed, or in a free
// flight from VANTOREL_SEED (checked by ParseDrillSettings) or from a seed drawn now; the
// receiver given, or when none is, the one the drill flies by default.
FlightConditions ConditionsOf(const platform::Settings& settings,
                              const std::optional<model::DrillStart>& drill,
                              const platform::EnvLookup& env);

// A seed for a drill flown without one: small enough to read out and type again.
uint64_t DrawSeed();

} // namespace shell
