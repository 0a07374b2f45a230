/*
 * Takes the keys waiting at a pass, spending Tabs on the pace and handing the first other key to
 * the model.
 */
#include "shell/flight_keys.h"

#include "model/pilot_keys.h"
#include "model/state.h"
#include "platform/input/keyboard.h"
#include "platform/system.h"

#include <string>

namespace shell {

namespace {

constexpr uint8_t TabCode = 9;
constexpr int FastestPace = 4;
int pace = 1;

} // namespace

void ReadFlightKey() {
    // Below zero means no key, so a pass that finds none, or only Tabs, adds no key to the log or
    // the link.
    model::keyRead = -1;
    while (KeyPressed()) {
        const uint8_t code = ReadKey();
        if (code != TabCode) return model::ApplyPilotKey(code);
        CyclePace();
    }
}

void ResetPace() {
    pace = 1;
    platform::SetPace(1);
    platform::SetStatus("pace", {});
}

void CyclePace() {
    if (!platform::PassesArePaced()) return;
    // Goes 1, 2, 4, 1; doubling meets FastestPace only while that is a power of two.
    pace = pace == FastestPace ? 1 : pace * 2;
    platform::SetPace(pace);
    platform::SetStatus("pace",
                        pace == 1 ? std::vector<std::string>{}
                                  : std::vector<std::string>{"pace \u00d7" + std::to_string(pace)});
}

} // namespace shell
