#include "shell/drill_run.h"

#include "judging/drill_record.h"
#include "judging/drill_text.h"
#include "model/state.h"
#include "platform/console/console.h"
#include "platform/system.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace shell {

namespace {

std::optional<model::DrillStart> chosen;
std::optional<judging::DrillJudge> judge;
int judgedPassRate = platform::DefaultPassRate;
judging::DrillProgress shownProgress;

// The drill's progress beside the screen, told again only when it changed.
constexpr const char* StatusSource = "drill";
void ShowProgress(const judging::DrillProgress& progress) {
    shownProgress = progress;
    platform::SetStatus(StatusSource, judging::ProgressLines(progress));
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

} // namespace

void ChooseDrill(const std::optional<model::DrillStart>& start, int passRate) {
    chosen = start;
    judgedPassRate = passRate > 0 ? passRate : platform::DefaultPassRate;
    judge.reset();
}

const std::optional<model::DrillStart>& ChosenDrill() {
    return chosen;
}

void AnnounceDrill() {
    if (!chosen) return;
    ConsoleWriteLn(judging::DrillHeadline(*chosen));
    platform::SetWindowTitle("Vantorel: " + judging::DrillTask(*chosen) + " (seed " +
                             std::to_string(chosen->seed) + ")");
    ShowProgress({});
}

void StartDrill() {
    if (!chosen) return;
    model::ApplyDrillStart(*chosen);
    judge.emplace(*chosen, judgedPassRate);
    ShowProgress(judge->Progress());
}

void JudgePass(unsigned long long pass) {
    if (!judge) return;
    judge->Take({pass, model::heading, model::distance, model::radial});
    if (const judging::DrillProgress now = judge->Progress(); now != shownProgress)
        ShowProgress(now);
}

judging::DrillVerdict DrillVerdictSoFar() {
    return judge->Verdict();
}

void WriteDrillVerdict() {
    // The flight is over: its verdict takes the place of its progress.
    platform::SetStatus(StatusSource, {});
    if (!judge) return;
    ConsoleWriteLn(judging::DrillHeadline(*chosen));
    for (const std::string& line : judging::VerdictLines(judge->Verdict())) ConsoleWriteLn(line);
}

bool WriteDrillRecord(const std::string& logPath, std::string& error) {
    struct stat st;
    if (logPath.empty() || logPath == "-" || stat(logPath.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return true;
    const std::string path = logPath + ".drill";
    if (!chosen) {
        // A record left by an earlier drill describes a log that has just been replaced.
        const std::string old = FileStart(path, judging::DrillRecordHeader.size());
        if (old.compare(0, judging::DrillRecordHeader.size(), judging::DrillRecordHeader) == 0)
            std::remove(path.c_str());
        return true;
    }
    const std::string text = judging::DrillRecordText(*chosen, judgedPassRate);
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

} // namespace shell
