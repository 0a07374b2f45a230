#include "shell/drill_run.h"

#include "model/state.h"
#include "platform/console.h"
#include "platform/system.h"
#include "shell/drill_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace shell {

namespace {

std::optional<model::DrillStart> chosen;
std::optional<debrief::DrillJudge> judge;
int judgedPassRate = platform::DefaultPassRate;

std::string Real(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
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
    ConsoleWriteLn(DrillHeadline(*chosen));
    platform::SetWindowTitle("Vantorel: " + DrillTask(*chosen) + " (seed " +
                             std::to_string(chosen->seed) + ")");
}

void StartDrill() {
    if (!chosen) return;
    model::ApplyDrillStart(*chosen);
    judge.emplace(*chosen, judgedPassRate);
}

void JudgePass(unsigned long long pass) {
    if (!judge) return;
    judge->Take({pass, model::heading, model::distance, model::radial});
}

bool DrillFlown() {
    return judge.has_value();
}

debrief::DrillVerdict DrillVerdictSoFar() {
    return judge->Verdict();
}

void WriteDrillVerdict() {
    if (!judge) return;
    ConsoleWriteLn(DrillHeadline(*chosen));
    for (const std::string& line : VerdictLines(judge->Verdict())) ConsoleWriteLn(line);
}

bool WriteDrillRecord(const std::string& logPath, std::string& error) {
    struct stat st;
    if (!chosen || logPath.empty() || stat(logPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    const std::string path = logPath + ".drill";
    const model::DrillStart& s = *chosen;
    // The task is quoted: it holds commas. Its text has no quote of its own.
    const std::string text =
        "drill,seed,passRate,course,aircraftX,aircraftY,heading,speed,obsCourse,task\n" +
        std::string(model::DrillName(s.kind)) + "," + std::to_string(s.seed) + "," +
        std::to_string(judgedPassRate) + "," + std::to_string(s.course) + "," + Real(s.x) + "," +
        Real(s.y) + "," + Real(s.heading) + "," + Real(s.speed) + "," + Real(s.obsCourse) + ",\"" +
        DrillTask(s) + "\"\n";
    std::FILE* file = std::fopen(path.c_str(), "w");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int cause = errno;
    if (file && std::fclose(file) != 0) written = false;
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
