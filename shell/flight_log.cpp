#include "shell/flight_log.h"

#include "flightlog/columns.h"
#include "model/state.h"
#include "platform/console/console.h"
#include "platform/system.h"
#include "platform/write_all.h"
#include "shell/claimed_file.h"
#include "shell/drill_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace shell {

namespace {

// The log is written to the path itself, so that a pipe or a device serves as well as a
// file, and "-" to standard output; a write that fails is reported once and the rest of the run
// writes nothing more. Rows gather in a buffer that is handed to the kernel only whole, so that
// however the process ends the log holds whole rows; in a paced run it goes out at least every
// FlushInterval, so that a kill loses no more than a quarter of a second of passes.
int logFd = -1;
std::string logPath;
std::string logFile; // as named, when not standard output
bool logFailed = false;
bool closeRegistered = false;
// A flight whose start gives an altitude logs it in two more columns, header and rows alike.
bool logAltitude = false;
char logBuffer[1 << 18];
size_t logUsed = 0;
bool flushOnTime = false;
std::chrono::steady_clock::time_point lastFlush;

// A quarter of a second, less the longest pass that may come before the next check.
constexpr auto FlushInterval = std::chrono::milliseconds(200);
constexpr size_t LongestRow = 512;

void ReportWriteFailure(int error) {
    if (logFailed) return;
    logFailed = true;
    std::fprintf(stderr, "vantorel: writing the flight log %s failed: %s\n", logPath.c_str(),
                 std::strerror(error));
}

// Hands the buffered rows to the kernel; false (with errno) when it takes them not all.
bool WriteOut() {
    const size_t used = logUsed;
    logUsed = 0;
    return platform::WriteAll(logFd, logBuffer, used);
}

void Flush() {
    if (logFailed || logUsed == 0) return;
    if (!WriteOut()) ReportWriteFailure(errno ? errno : EIO);
}

void Append(const char* text, size_t length) {
    if (logFailed) return;
    if (logUsed + length > sizeof logBuffer) Flush();
    std::memcpy(logBuffer + logUsed, text, length);
    logUsed += length;
}

// Writes out and closes the log; true when every byte reached it.
bool FinishLog() {
    if (logFd < 0) return true;
    Flush();
    if (close(logFd) != 0 && errno != EINTR) ReportWriteFailure(errno);
    logFd = -1;
    return !logFailed;
}

// On std::exit the process already has its exit code: the log is completed and a failure
// reported, nothing more.
void FinishLogAtExit() {
    FinishLog();
}

char* PutReal(char* at, char* end, double value) {
    *at++ = ',';
    return std::to_chars(at, end, value).ptr;
}

} // namespace

void ClaimFlightLog(const platform::EnvLookup& env, platform::SettingErrors& errors) {
    const char* path = env("VANTOREL_TRACE");
    std::string error;
    // Set but empty names no file: said as for any other setting, not taken as "no log".
    if (path && !*path) error = "VANTOREL_TRACE must be a file path, not \"\"";
    if (!error.empty() || !ClaimFlightLog(path ? path : "", error))
        errors.push_back({"VANTOREL_TRACE", error});
}

void BeginFlightLogOrExit() {
    std::string error;
    if (BeginFlightLog(error)) return;
    std::fprintf(stderr, "vantorel: %s\n", error.c_str());
    std::exit(2);
}

bool OpenFlightLog(const std::string& path, std::string& error) {
    return ClaimFlightLog(path, error) && BeginFlightLog(error);
}

bool ClaimFlightLog(const std::string& path, std::string& error) {
    FinishLog();
    logFailed = false;
    logFile.clear();
    if (path.empty()) return true;
    // "-" is standard output, for a pipe into the debrief ("vantorel-debrief -").
    const bool standardOutput = path == "-";
    const int fd = standardOutput ? fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3) : ClaimFile(path);
    const std::string name = standardOutput ? "on standard output" : path;
    if (fd < 0) {
        error = "can't open the flight log " + name + ": " + std::strerror(errno);
        return false;
    }
    logFd = fd;
    logPath = name;
    if (!standardOutput) logFile = path;
    // A log on standard output, by "-" or by another name (/dev/stdout), takes it whole: the
    // console's text goes to standard error instead of into the rows.
    struct stat log, out;
    if (fstat(fd, &log) == 0 && fstat(STDOUT_FILENO, &out) == 0 && log.st_dev == out.st_dev &&
        log.st_ino == out.st_ino)
        ConsoleToStandardError();
    return true;
}

bool BeginFlightLog(std::string& error) {
    if (logFd < 0) return true;
    // The header goes out at once: a log that takes no writes is found out now, not at the end.
    errno = 0;
    bool begun = BeginClaimedFile(logFd);
    if (begun) {
        logAltitude = ChosenDrill() && ChosenDrill()->altitude > 0;
        const std::string_view header =
            logAltitude ? flightlog::AltitudeHeaderLine : flightlog::HeaderLine;
        Append(header.data(), header.size());
        begun = WriteOut();
    }
    if (!begun) {
        error =
            "writing the flight log " + logPath + " failed: " + std::strerror(errno ? errno : EIO);
        close(logFd);
        logFd = -1;
        return false;
    }
    if (!closeRegistered) {
        std::atexit(FinishLogAtExit);
        closeRegistered = true;
    }
    return true;
}

void LogPass(unsigned long long pass) {
    if (logFd < 0 || logFailed) return;
    if (pass == 0) { // the first row of a flight: the settings are current by now
        flushOnTime = platform::PassesArePaced();
        lastFlush = std::chrono::steady_clock::now();
    }
    // Room for every field at its longest (24 characters a real) and the separators after it.
    char row[LongestRow];
    char* const end = row + sizeof row - 16;
    char* at = std::to_chars(row, end, pass).ptr;
    *at++ = ',';
    if (pass != 0 && model::keyRead >= 0) at = std::to_chars(at, end, model::keyRead).ptr;
    at = PutReal(at, end, model::aircraftX);
    at = PutReal(at, end, model::aircraftY);
    at = PutReal(at, end, model::heading);
    at = PutReal(at, end, model::speed);
    at = PutReal(at, end, model::turnRate);
    at = PutReal(at, end, model::distance);
    at = PutReal(at, end, model::radial);
    at = PutReal(at, end, model::relativeBearing);
    at = PutReal(at, end, model::obsCourse);
    *at++ = ',';
    *at++ = model::toFromFlag;
    at = PutReal(at, end, model::cdiDeflection);
    if (logAltitude) {
        at = PutReal(at, end, model::altitude);
        at = PutReal(at, end, model::verticalSpeed);
    }
    *at++ = '\n';
    Append(row, static_cast<size_t>(at - row));
    if (!flushOnTime) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush < FlushInterval) return;
    lastFlush = now;
    Flush();
}

void CloseFlightLog() {
    FinishLog();
}

bool FlightLogFailed() {
    return logFailed;
}

std::string FlightLogFile() {
    return logFailed ? std::string() : logFile;
}

} // namespace shell
