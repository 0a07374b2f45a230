#pragma once
// The replay (--replay=FLIGHT): a flight shown again on the panel, pass by pass, at the pace
// it was flown, from its log or its link (replay_tape.h). Its screen at every pass is the
// flight's: the panel draws each pass's state through the same routines as in flight.
//
//   Space  stop and go on       + -   twice and half the speed (1/8x to 64x)
//   Right  one pass on, stopped  Home  from the start   End  to the last pass   Esc  end

#include "platform/system.h"
#include "shell/command_line.h"

#include <cstdint>
#include <string>

namespace shell {

// The whole program for a replay, after the command line and the settings were read (errors:
// those that can't be used): a value that can't be used with them, a log or link that can't be
// replayed, is told with them (CommandLine::ExitOnErrors), one line on stderr and exit code 2
// before the display is looked for. Returns the exit code.
int RunReplayOrExit(const CommandLine& line, platform::Settings settings,
                    platform::SettingErrors errors);

// Where the replay stands, as the title shows it: "replay 0:38 of 1:00 ×4", ", paused" when
// stopped. speed: the power of two of the speed, -3 to 6; clockRate: passes a second.
std::string ReplayStatus(uint64_t pass, uint64_t lastPass, int clockRate, int speed, bool stopped);

} // namespace shell
