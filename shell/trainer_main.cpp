#include "shell/trainer_main.h"

#include "platform/system.h"
#include "shell/command_line.h"
#include "shell/drill_run.h"
#include "shell/drill_settings.h"
#include "shell/flight_log.h"
#include "shell/link_file.h"
#include "shell/program.h"
#include "shell/replay.h"

namespace shell {

int RunTrainer(int argc, char** argv) {
    const CommandLine line = ReadCommandLineOrExit(argc, argv);
    const auto explain = [&](const std::string& error) { return line.Explain(error); };
    const platform::Settings settings = platform::ReadSettingsOrExit(line.Lookup(), explain);
    if (line.Value("VANTOREL_REPLAY")) return shell::RunReplayOrExit(line, settings);
    const bool randomWind = settings.wind.kind == platform::WindSetting::Kind::Random;
    const auto drill = shell::ReadDrillOrExit(line.Lookup(), explain, randomWind);
    shell::ChooseDrill(drill, settings.passRate);
    shell::ChooseConditions(shell::ConditionsOf(settings, drill, line.Lookup()));
    shell::CheckLogbookOrExit(settings.logbook);
    shell::OpenFlightLogOrExit(line.Lookup(), explain);
    shell::OpenLinkFileOrExit(line.Lookup(), explain);
    shell::WriteDrillRecordOrExit(line.Value("VANTOREL_TRACE"));
    return shell::RunProgram(settings);
}

} // namespace shell
