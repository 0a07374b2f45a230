#include "shell/trainer_main.h"

#include "platform/system.h"
#include "shell/command_line.h"
#include "shell/drill_run.h"
#include "shell/drill_settings.h"
#include "shell/flight_log.h"
#include "shell/link_file.h"
#include "shell/program.h"
#include "shell/replay.h"

#include <algorithm>

namespace shell {

int RunTrainer(int argc, char** argv) {
    const CommandLine line = ReadCommandLineOrExit(argc, argv);
    // Every setting is checked before the display is looked for or a file written, and the
    // user hears of the first given that can't be used.
    platform::SettingErrors errors;
    const platform::Settings settings = platform::ParseSettings(line.Lookup(), errors);
    if (line.Value("VANTOREL_REPLAY")) return RunReplayOrExit(line, settings, errors);
    // A wind that can't be used says so; whether a seed needed it is told once it can be.
    const bool windUnknown = std::any_of(
        errors.begin(), errors.end(), [](const auto& e) { return e.variable == "VANTOREL_WIND"; });
    const bool randomWind = settings.wind.kind == platform::WindSetting::Kind::Random;
    std::optional<DrillChoice> choice;
    ParseDrillSettings(line.Lookup(), choice, errors, randomWind || windUnknown);
    CheckDrillConditions(choice, settings, errors);
    ClaimFlightLog(line.Lookup(), errors);
    ClaimLinkFile(line.Lookup(), errors);
    ClaimLogbook(settings.logbook, choice.has_value(), errors);
    line.ExitOnErrors(errors);
    platform::StartDisplayOrExit(settings);

    const auto drill = DrillStartOf(choice);
    ChooseDrill(drill, settings.passRate);
    ChooseConditions(ConditionsOf(settings, drill, line.Lookup()));
    BeginFlightLogOrExit();
    BeginLinkFileOrExit();
    WriteDrillRecordOrExit(line.Value("VANTOREL_TRACE"));
    return RunProgram(settings);
}

} // namespace shell
