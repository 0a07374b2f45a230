#pragma once
// The drill flown in this run, if any: announced before graphics mode, applied to the start,
// judged after every pass and given its verdict after the closing notice. Without a drill
// each of these does nothing.

#include "judging/drill_verdict.h"
#include "model/drill.h"
#include "platform/system.h"

#include <optional>
#include <string>

namespace shell {

// Chooses the drill of this run (none: every flight as without drills), its times judged at
// passRate passes a second (0, unpaced: the default rate).
void ChooseDrill(const std::optional<model::DrillStart>& start,
                 int passRate = platform::DefaultPassRate);
const std::optional<model::DrillStart>& ChosenDrill();

// The task and seed on the console and in the window title.
void AnnounceDrill();
// The drill's start over the normal start-up values; the judge begins afresh.
void StartDrill();
// The state after a main-loop pass, to the judge; where the drill stands, beside the screen
// (platform::SetStatus) whenever that changed.
void JudgePass(unsigned long long pass);
// The verdict on the flight so far; only once a drill was started.
judging::DrillVerdict DrillVerdictSoFar();
// The verdict on the console, after the closing notice, when a drill was flown; the
// drill's progress is no longer shown.
void WriteDrillVerdict();

// Beside a flight log written to a regular file: PATH.drill (judging/drill_record.h). Nothing
// for a log on a pipe or a device; without a drill, a record an earlier drill left there is
// removed, as it no longer belongs to the log.
bool WriteDrillRecord(const std::string& logPath, std::string& error);
// WriteDrillRecord beside the log at logPath (null: none); a failure is written to stderr and
// the process ends with exit code 2 before anything is drawn.
void WriteDrillRecordOrExit(const char* logPath);

} // namespace shell
