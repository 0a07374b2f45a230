#pragma once
// The program's whole run, as a function for the tests and the benchmarks: arguments in,
// exit code out (0 done, 2 bad arguments or bad input, 1 the output could not be written).

#include <cstdio>

namespace debrief {

int RunDebrief(int argc, char** argv, std::FILE* out, std::FILE* err);

} // namespace debrief
