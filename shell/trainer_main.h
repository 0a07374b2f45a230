#pragma once
// The trainer's whole run from its arguments: a flight, or a replay; the exit code out.

namespace shell {

int RunTrainer(int argc, char** argv);

} // namespace shell
