#pragma once
// The flight log: with VANTOREL_TRACE=PATH a CSV row of the state after the first full draw
// (pass 0) and after every main-loop pass; the altitude and vertical speed too when the drill
// chosen before it is opened starts with an altitude (flightlog/columns.h).

#include "platform/system.h"

#include <string>

namespace shell {

// With the settings' checks: opens the log named by VANTOREL_TRACE in a lookup of the
// environment, if set, without changing it yet (shell/claimed_file.h); an empty value or a path
// that can't be opened adds its error.
void ClaimFlightLog(const platform::EnvLookup& env, platform::SettingErrors& errors);
// Once the run is sure to start: the log begins, its header written through, so that a target
// that takes no writes is found out now; a failure is written to stderr and ends the process
// with exit code 2.
void BeginFlightLogOrExit();
// The two for a log at path (empty: none), each false with a reason when it fails; and both.
bool ClaimFlightLog(const std::string& path, std::string& error);
bool BeginFlightLog(std::string& error);
bool OpenFlightLog(const std::string& path, std::string& error);
void LogPass(unsigned long long pass);
// Writes out and closes the log; safe to call when none is open.
void CloseFlightLog();
// Whether the log lost rows: a write failed (reported on stderr when it happened).
bool FlightLogFailed();
// The file the log was written to whole, as named; empty for none, for standard output or
// for a log that lost rows.
std::string FlightLogFile();

} // namespace shell
