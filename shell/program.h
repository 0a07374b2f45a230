#pragma once

#include "platform/system.h"

namespace shell {

// The whole program from start to end on the given machine; returns the exit code.
int RunProgram(const platform::Settings& settings);

} // namespace shell
