#pragma once
// The flight as a link (flightlog/flight_link.h): with VANTOREL_LINK=PATH the file is made
// empty at the start, and when a flight has been flown it holds the link's fragment and a
// newline at the end.

#include "platform/system.h"

#include <string>

namespace shell {

// With the settings' checks: opens the file named by VANTOREL_LINK in a lookup of the
// environment, if set, without changing it yet (shell/claimed_file.h); an empty value or a path
// that can't be opened adds its error.
void ClaimLinkFile(const platform::EnvLookup& env, platform::SettingErrors& errors);
// Once the run is sure to start: the file is made empty; a failure is written to stderr and
// ends the process with exit code 2.
void BeginLinkFileOrExit();
// After the first full draw (pass 0) and after every main-loop pass: the key the pass read,
// if any, joins the link.
void LinkPass(unsigned long long pass);
// Writes the link of the flight flown, if any, with the settings it was flown at, and closes
// the file; safe to call when none is open.
void CloseLinkFile(const platform::Settings& settings);
// Whether the link could not be written (reported on stderr when it happened).
bool LinkFileFailed();
// The file a flight's link was written to, as named; empty when none was.
std::string LinkFileWritten();

} // namespace shell
