#include "platform/system.h"
#include "shell/command_line.h"
#include "shell/flight_log.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    const shell::CommandLine line = shell::ReadCommandLineOrExit(argc, argv);
    const auto explain = [&](const std::string& error) { return line.Explain(error); };
    const platform::Settings settings = platform::ReadSettingsOrExit(line.Lookup(), explain);
    shell::OpenFlightLogOrExit(line.Lookup(), explain);
    return shell::RunProgram(settings);
}
