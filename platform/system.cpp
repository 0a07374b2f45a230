#include "platform/system.h"
namespace platform {
std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view, std::string&) {
    return std::vector<ScriptItem>{};
}
std::optional<Settings> ParseSettings(const EnvLookup&, std::string&) {
    return Settings{};
}
Settings ReadSettingsOrExit() {
    return Settings{};
}
void Initialise(const Settings&) {}
bool WriteScreenshot(const std::string&, std::string&) {
    return false;
}
void PacePass() {}
} // namespace platform
void Delay(unsigned) {}
#include "platform/backend.h"
namespace platform::detail {
int16_t DetectedDriver() { return 9; }
void GraphicsOpened() {}
void GraphicsClosing() {}
} // namespace platform::detail
