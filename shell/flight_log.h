#pragma once
// The flight log: with VANTOREL_TRACE=PATH a CSV row of the state after the first full draw
// (pass 0) and after every main-loop pass.

#include "platform/system.h"

#include <string>

namespace shell {

// Opens the log named by VANTOREL_TRACE in a lookup of the environment, if set; an empty
// value or a path that can't be opened is written to stderr as `explain` words it and ends
// the process with exit code 2.
void OpenFlightLogOrExit(const platform::EnvLookup& env, const platform::ErrorWording& explain);
// Opens a log at path (empty: none); false with a reason when it can't be opened.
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
