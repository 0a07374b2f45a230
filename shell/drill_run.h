#pragma once
// The drill flown in this run, if any, and the wind and VOR receiver it is flown with: told
// before graphics mode, applied to the start, judged after every pass and given its verdict
// after the closing notice, kept in the record beside the flight log. Without a drill, in calm
// air on the classic receiver, each of these does nothing.

#include "judging/drill_record.h"
#include "judging/drill_verdict.h"
#include "model/drill.h"
#include "model/map_marks.h"
#include "platform/system.h"
#include "shell/drill_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

// Chooses the drill of this run (none: every flight as without drills), its times judged at
// passRate passes a second (0, unpaced: the default rate); calm air and the classic receiver
// until ChooseConditions.
void ChooseDrill(const std::optional<model::DrillStart>& start,
                 int passRate = platform::DefaultPassRate);
const std::optional<model::DrillStart>& ChosenDrill();
// The drill, wind and receiver chosen, as the record beside the log holds them.
const judging::DrillRecord& ChosenRun();
// The wind and the receiver of this run, after its drill is chosen: a drill's random wind is
// drawn from the drill's seed.
void ChooseConditions(const FlightConditions& conditions);
// Another panel for the run than its conditions chose: a replay shown on other displays.
void ChoosePanel(const platform::PanelChoice& panel);

// The task, the wind and the receiver, and the seed, on the console and in the window title;
// a hidden wind is not told.
void AnnounceDrill();
// The drill's start over the normal start-up values; the judge begins afresh.
void StartDrill();
// The wind and the receiver of the flight starting (after the graphics mode is known).
void StartWindAndReceiver();
// The state after a main-loop pass, to the judge; where the drill stands, beside the screen
// (platform::SetStatus) whenever that changed.
void JudgePass(unsigned long long pass);
// The aircraft was put elsewhere (model/placement.h): a drill's grading ends here, and its
// progress and verdict say so; nothing without a drill.
void EndGrading();
// A drill that stands the aircraft still for the pilot to find (judging::DrillKindRow::standsStill)
// takes the pointer's gestures on the map as marks, never as the instructor's placings, and
// moves the aircraft itself.
bool DrillMarksTheMap();
// A mark on the map in the pass under way (map units), to the drill when it takes one now;
// whether it did. MarkedThisPass tells the mark taken until the pass is judged, which keeps it
// in the record beside the log.
bool MarkMap(int x, int y);
const std::optional<model::PointerMark>& MarkedThisPass();
// Each pass, after the instructor's hand, before the flight step: the aircraft where the drill
// puts it (each round's place), and the drill's marks on the map as it shows them now; whether
// it put the aircraft elsewhere. Nothing for a drill that does not stand the aircraft still.
bool TakeDrillsHand();
// The marks of a flight flown again (its link's, its record's), each to the drill in its pass.
void ReplayMarks(std::vector<model::PointerMark> marks);
void TakeReplayedMarks(uint64_t pass);
// Whether a mark could not be added to the record (reported on stderr when it happened).
bool DrillRecordFailed();

// The verdict on the flight so far; only once a drill was started.
judging::DrillVerdict DrillVerdictSoFar();
// Where the drill stands after the passes judged so far; none without one started.
std::optional<judging::DrillProgress> DrillProgressSoFar();
// Shows a drill's progress beside the screen, as JudgePass does when it changed: a replay
// shows that of the pass on its screen.
void ShowDrillProgress(const judging::DrillProgress& progress);
// The verdict on the console, after the closing notice, when a drill was flown; a hidden wind
// is told with it, or alone after a free flight; the drill's progress is no longer shown.
void WriteDrillVerdict();

// Beside a flight log written to a regular file: PATH.drill (judging/drill_record.h), when a
// drill, a wind or the standard receiver is flown. Nothing for a log on a pipe or a device;
// otherwise a record an earlier run left there is removed, as it no longer belongs to the log.
bool WriteDrillRecord(const std::string& logPath, std::string& error);
// WriteDrillRecord beside the log at logPath (null: none); a failure is written to stderr and
// the process ends with exit code 2 before anything is drawn.
void WriteDrillRecordOrExit(const char* logPath);

// With the settings' checks, for a run that flies a drill: a logbook file that holds something
// else than a logbook adds its error, so that no row is ever added to another file.
void ClaimLogbook(const platform::LogbookSetting& logbook, bool drill,
                  platform::SettingErrors& errors);
// After a drill was flown, its log and its link closed: its row appended to the logbook, with
// the files the log and the link were written to (empty: none). A row the logbook can't take
// costs the row alone, told in one line on the console after the verdict. Nothing for a
// flight without a drill.
void KeepInLogbook(const platform::LogbookSetting& logbook, const std::string& logFile,
                   const std::string& linkFile);

} // namespace shell
