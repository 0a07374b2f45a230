#include "platform/system.h"
#include "shell/flight_log.h"
#include "shell/program.h"

int main() {
    const platform::Settings settings = platform::ReadSettingsOrExit();
    shell::OpenFlightLogOrExit();
    return shell::RunProgram(settings);
}
