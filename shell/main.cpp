#include "platform/system.h"
#include "shell/command_line.h"
#include "shell/flight_log.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    const shell::CommandLine line = shell::ReadCommandLineOrExit(argc, argv);
    const platform::Settings settings = platform::ReadSettingsOrExit(
        line.Lookup(), [&](const std::string& error) { return line.Explain(error); });
    shell::OpenFlightLogOrExit(line.Lookup(), [&](const std::string& error) {
        return line.Explain(error, "VANTOREL_TRACE");
    });
    return shell::RunProgram(settings);
}
