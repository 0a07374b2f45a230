#include "shell/drill_run.h"

#include "judging/drill_kinds.h"
#include "judging/drill_record.h"
#include "judging/drill_text.h"
#include "logbook/append.h"
#include "logbook/entry.h"
#include "model/altitude.h"
#include "model/placement.h"
#include "model/radio.h"
#include "model/state.h"
#include "model/wind.h"
#include "platform/console/console.h"
#include "platform/system.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace shell {

namespace {

judging::DrillRecord run;
std::optional<judging::DrillJudge> judge;
bool flown = false; // a flight started, in the wind chosen
bool graded = true; // false once the aircraft was put elsewhere
std::time_t started = 0;
unsigned long long lastPass = 0;
judging::DrillProgress shownProgress;
// A drill that stands the aircraft still: the mark it took in the pass under way, the marks of a
// flight flown again still to come, and the record its marks go to.
std::optional<model::PointerMark> marked;
std::vector<model::PointerMark> replayed;
size_t nextReplayed = 0;
std::string recordPath;
bool recordFailed = false;

// The drill's progress beside the screen, told again only when it changed.
constexpr const char* StatusSource = "drill";
void ShowProgress(const judging::DrillProgress& progress) {
    shownProgress = progress;
    if (run.drill) platform::SetStatus(StatusSource, judging::ProgressLines(progress, *run.drill));
}

// The absolute path of a regular file written; empty for none, or a pipe or a device.
std::string WrittenFile(const std::string& path) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    char* absolute = realpath(path.c_str(), nullptr);
    if (!absolute) return {};
    std::string name = absolute;
    std::free(absolute);
    // A row is one line: a name that would break it is left out.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return {};
    return name;
}

// The first bytes of a file, as many as there are up to length; empty when it can't be read.
std::string FileStart(const std::string& path, size_t length) {
    std::string text(length, '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    text.resize(std::fread(text.data(), 1, length, file));
    std::fclose(file);
    return text;
}

// A mark the drill took, after the record's row, as it is made: a whole line in one write. A
// record that can't take it is told once, and the run ends with exit code 2.
void KeepMark(const model::PointerMark& mark) {
    if (recordPath.empty() || recordFailed) return;
    const std::string line = judging::RecordMarkLine(mark);
    errno = 0;
    std::FILE* file = std::fopen(recordPath.c_str(), "a");
    bool written = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    const int cause = errno;
    if (file && std::fclose(file) != 0) written = false;
    if (written) return;
    recordFailed = true;
    std::fprintf(stderr, "vantorel: writing the drill record %s failed: %s\n", recordPath.c_str(),
                 std::strerror(cause ? cause : EIO));
}

} // namespace

void ChooseDrill(const std::optional<model::DrillStart>& start, int passRate) {
    run = {};
    run.drill = start;
    if (start) run.seed = start->seed;
    run.passRate = passRate > 0 ? passRate : platform::DefaultPassRate;
    judge.reset();
    flown = false;
    graded = true;
    recordPath.clear();
    recordFailed = false;
    replayed.clear();
}

const std::optional<model::DrillStart>& ChosenDrill() {
    return run.drill;
}

const judging::DrillRecord& ChosenRun() {
    return run;
}

void ChooseConditions(const FlightConditions& c) {
    run.wind = c.wind;
    run.windHidden = c.windHidden && !c.wind.Calm();
    if (!run.drill) run.seed = run.windHidden ? c.seed : std::nullopt;
    run.receiver = c.receiver;
    run.panel = c.panel;
    run.hood = c.hood;
}

void ChoosePanel(const platform::PanelChoice& panel) {
    run.panel = panel;
}

void AnnounceDrill() {
    const std::string headline = judging::RunHeadline(run);
    if (headline.empty()) return;
    ConsoleWriteLn(headline);
    platform::SetWindowTitle(judging::RunTitle(run));
    if (run.drill) ShowProgress({});
}

void StartDrill() {
    if (!run.drill) return;
    model::ApplyDrillStart(*run.drill);
    judge.emplace(*run.drill, run.passRate, run.wind);
    graded = true;
    started = std::time(nullptr);
    lastPass = 0;
    marked.reset();
    nextReplayed = 0;
    model::aircraftStill = judging::KindOf(run.drill->kind).standsStill;
    model::mapMarks = judge->Marks();
    ShowProgress(judge->Progress());
}

void StartWindAndReceiver() {
    model::SetWind(run.wind);
    model::vorReceiver = run.receiver;
    flown = true;
}

void JudgePass(unsigned long long pass) {
    if (!judge) return;
    lastPass = pass;
    if (!graded) return;
    judge->Take({pass, model::heading, model::distance, model::radial, model::speed,
                 model::aircraftX, model::aircraftY, model::altitude, model::verticalSpeed,
                 model::keyRead});
    // An approach's clock starts at its final approach fix, as the judge finds it.
    if (judge->ClockStart() == pass) model::StartClock(run.passRate);
    if (marked) KeepMark(*marked);
    marked.reset();
    if (const judging::DrillProgress now = judge->Progress(); now != shownProgress)
        ShowProgress(now);
}

void EndGrading() {
    if (!judge || !graded) return;
    graded = false;
    marked.reset();
    model::mapMarks = {};
    ShowProgress(*DrillProgressSoFar());
}

bool DrillMarksTheMap() {
    return run.drill && judging::KindOf(run.drill->kind).standsStill;
}

bool MarkMap(int x, int y) {
    if (!judge || !graded || !judge->TakesMark()) return false;
    judge->Mark(x, y);
    marked = model::PointerMark{lastPass + 1, x, y};
    return true;
}

const std::optional<model::PointerMark>& MarkedThisPass() {
    return marked;
}

bool TakeDrillsHand() {
    if (!judge || !graded || !model::aircraftStill) return false;
    const auto placing = judge->Placing();
    if (placing) {
        model::Place(*placing);
        model::ShowVorAsAtAStart();
    }
    model::mapMarks = judge->Marks();
    return placing.has_value();
}

void ReplayMarks(std::vector<model::PointerMark> marks) {
    replayed = std::move(marks);
    nextReplayed = 0;
}

void TakeReplayedMarks(uint64_t pass) {
    if (const model::PointerMark* m = model::MarkOfPass(replayed, nextReplayed, pass))
        MarkMap(m->x, m->y);
}

bool DrillRecordFailed() {
    return recordFailed;
}

judging::DrillVerdict DrillVerdictSoFar() {
    return judge->Verdict();
}

std::optional<judging::DrillProgress> DrillProgressSoFar() {
    if (!judge) return std::nullopt;
    if (!graded) return judging::DrillProgress{{}, judging::DrillStanding::NotGraded};
    return judge->Progress();
}

void ShowDrillProgress(const judging::DrillProgress& progress) {
    ShowProgress(progress);
}

void WriteDrillVerdict() {
    // The flight is over: its verdict takes the place of its progress.
    platform::SetStatus(StatusSource, {});
    if (judge) {
        ConsoleWriteLn(judging::RunHeadline(run));
        for (const std::string& line :
             graded ? judging::VerdictLines(judge->Verdict()) : judging::NotGradedLines())
            ConsoleWriteLn(line);
    } else if (const std::string wind = judging::WindRevealed(run); flown && !wind.empty()) {
        ConsoleWriteLn(wind);
    }
}

bool WriteDrillRecord(const std::string& logPath, std::string& error) {
    struct stat st;
    if (logPath.empty() || logPath == "-" || stat(logPath.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return true;
    const std::string path = logPath + ".drill";
    if (!judging::NeedsRecord(run)) {
        // A record left by an earlier run describes a log that has just been replaced.
        const std::string old = FileStart(path, judging::HoodRecordHeader.size() + 1);
        const std::string_view header = std::string_view(old).substr(0, old.find('\n'));
        if (judging::IsRecordHeader(header)) std::remove(path.c_str());
        return true;
    }
    const std::string text = judging::DrillRecordText(run);
    recordPath = path;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "w");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int cause = errno;
    if (file && std::fclose(file) != 0) {
        written = false;
        if (!cause) cause = errno;
    }
    if (!written) {
        error = "can't write the drill record " + path + ": " + std::strerror(cause ? cause : EIO);
        if (file) std::remove(path.c_str());
        recordPath.clear();
        return false;
    }
    return true;
}

void WriteDrillRecordOrExit(const char* logPath) {
    std::string error;
    if (WriteDrillRecord(logPath ? logPath : "", error)) return;
    std::fprintf(stderr, "vantorel: %s\n", error.c_str());
    std::exit(2);
}

void ClaimLogbook(const platform::LogbookSetting& logbook, bool drill,
                  platform::SettingErrors& errors) {
    std::string error;
    if (drill && !logbook.path.empty() && !logbook::MayTakeRows(logbook.path, error))
        errors.push_back({"VANTOREL_LOGBOOK", error});
}

void KeepInLogbook(const platform::LogbookSetting& logbook, const std::string& logFile,
                   const std::string& linkFile) {
    if (!judge || (logbook.path.empty() && !logbook.atDefault)) return;
    std::string error = "there is no home folder to keep it in (--logbook names a file)";
    if (!graded) {
        error = "it was not graded";
    } else if (!logbook.path.empty()) {
        logbook::Entry entry =
            logbook::EntryOf(run, judge->Verdict(), double(lastPass) / run.passRate, started);
        // Files that go with the run are no use to name.
        if (platform::FilesOutlastTheRun()) {
            entry.log = WrittenFile(logFile);
            entry.link = WrittenFile(linkFile);
        }
        if (logbook::AppendRow(logbook.path, logbook::RowText(entry), logbook.atDefault, error))
            return;
    }
    ConsoleWriteLn("This flight is not in the logbook: " + error);
}

} // namespace shell
