#include "shell/flight_log.h"
namespace shell {
void OpenFlightLogOrExit() {}
bool OpenFlightLog(const std::string&, std::string&) {
    return true;
}
void LogPass(unsigned long long) {}
void CloseFlightLog() {}
} // namespace shell
