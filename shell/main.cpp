#include "platform/system.h"
#include "shell/drill_run.h"
#include "shell/drill_settings.h"
#include "shell/flight_log.h"
#include "shell/program.h"

int main() {
    const platform::Settings settings = platform::ReadSettingsOrExit();
    shell::ChooseDrill(shell::ReadDrillOrExit(), settings.passRate);
    shell::OpenFlightLogOrExit();
    shell::WriteDrillRecordOrExit();
    return shell::RunProgram(settings);
}
