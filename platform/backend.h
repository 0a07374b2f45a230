#pragma once
// Inside the platform only: what the screen (graphics.cpp) needs from the machine it runs
// on (system.cpp and the window or headless back end), and how the platform's own parts
// reach each other.

#include "platform/input/key_script.h"
#include "platform/system.h"
#include "platform/video.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace platform::detail {

// The driver number detection reports (from the settings).
int16_t DetectedDriver();

// Graphics mode has been entered or entered again: the window opens or takes the new size.
void GraphicsOpened();

// Graphics mode is about to end: the last screen is written to the screenshot path, if any,
// and the window closes.
void GraphicsClosing();

// The settings made current by Initialise.
const Settings& CurrentSettings();

// When the pass after this one may start: a period after the last deadline, or (first pass,
// previous null) a period from now; from now at once when more than a pass behind.
std::chrono::steady_clock::time_point
NextPassDue(const std::chrono::steady_clock::time_point* previous,
            std::chrono::steady_clock::time_point now, std::chrono::steady_clock::duration period);

// The time between two passes at the pass rate and the pace (SetPace) now.
std::chrono::steady_clock::duration PassPeriod();

// The back end chosen by the settings (headless until they are made current).
const video::Backend& CurrentBackend();

// The current back end's waits. The page build calls the page's own directly: its asyncify
// follows direct calls only (which keeps the page small), and only the page's waits give the
// browser its turn.
void BackendPoll();
void BackendPause(unsigned ms);
void BackendWaitUntil(std::chrono::steady_clock::time_point deadline);

// Empties the keyboard and types the script ahead. With closeAtScriptEnd (headless), a
// used-up script counts as the window closed; otherwise the live keyboard takes over.
// Writes the screen to path; a failure is reported in one line on stderr, remembered for
// ScreenshotFailed, and the run goes on.
void TakeScreenshot(const std::string& path);

void StartKeyboard(const std::vector<ScriptItem>& script, bool closeAtScriptEnd);

// From now on SIGINT, SIGTERM and SIGHUP close the window at the next keyboard poll.
void CatchStopSignals();

// The keyboard's pause began or ended: the title says so.
void PauseChanged();

// How many keystrokes the live keyboard holds, as a PC's buffer did.
constexpr int LiveKeyCapacity = 15;

} // namespace platform::detail

#include <string>
#include <string_view>

namespace platform::detail {

// A value as it stands in a one-line message: in quotes, control and non-ASCII bytes
// written as \xNN.
std::string Quoted(std::string_view value);

} // namespace platform::detail
