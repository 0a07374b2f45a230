#include "shell/flight_log.h"

#include "flightlog/columns.h"
#include "model/state.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace shell {

namespace {

// The log is written to the path itself, so that a pipe or /dev/stdout serves as well as a
// file; a write that fails is reported once and the rest of the run writes nothing more.
std::FILE* logFile = nullptr;
std::string logPath;
bool logFailed = false;
bool closeRegistered = false;
char logBuffer[1 << 16];

void ReportWriteFailure(int error) {
    if (logFailed) return;
    logFailed = true;
    std::fprintf(stderr, "vantorel: writing the flight log %s failed: %s\n", logPath.c_str(),
                 std::strerror(error));
}

void Write(const char* text, size_t length) {
    if (logFailed) return;
    errno = 0;
    if (std::fwrite(text, 1, length, logFile) != length) ReportWriteFailure(errno ? errno : EIO);
}

// Writes out and closes the log; true when every byte reached it.
bool FinishLog() {
    if (!logFile) return true;
    if (!logFailed) {
        errno = 0;
        if (std::fflush(logFile) != 0) ReportWriteFailure(errno ? errno : EIO);
    }
    errno = 0;
    if (std::fclose(logFile) != 0) ReportWriteFailure(errno ? errno : EIO);
    logFile = nullptr;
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

void OpenFlightLogOrExit() {
    const char* path = std::getenv("VANTOREL_TRACE");
    std::string error;
    // Set but empty names no file: said as for any other setting, not taken as "no log".
    if (path && !*path) error = "VANTOREL_TRACE must be a file path, not \"\"";
    if (!error.empty() || !OpenFlightLog(path ? path : "", error)) {
        std::fprintf(stderr, "vantorel: %s\n", error.c_str());
        std::exit(2);
    }
}

bool OpenFlightLog(const std::string& path, std::string& error) {
    FinishLog();
    logFailed = false;
    if (path.empty()) return true;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "can't open the flight log " + path + ": " + std::strerror(errno);
        return false;
    }
    logFile = file;
    logPath = path;
    std::setvbuf(logFile, logBuffer, _IOFBF, sizeof logBuffer);
    if (!closeRegistered) {
        std::atexit(FinishLogAtExit);
        closeRegistered = true;
    }
    Write(flightlog::HeaderLine.data(), flightlog::HeaderLine.size());
    return true;
}

void LogPass(unsigned long long pass) {
    if (!logFile || logFailed) return;
    // Room for every field at its longest (24 characters a real) and the separators after it.
    char row[512];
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
    *at++ = '\n';
    Write(row, static_cast<size_t>(at - row));
}

void CloseFlightLog() {
    FinishLog();
}

bool FlightLogFailed() {
    return logFailed;
}

} // namespace shell
