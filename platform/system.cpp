// The machine the program runs on: settings from the environment, the back end they choose,
// screenshots, and the hooks the screen calls.
#include "platform/system.h"

#include "platform/backend.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer.h"
#include "platform/screen/graphics.h"
#include "platform/screen/png.h"
#include "platform/words.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// The settings of the present run, replaced whole by Initialise. Pacing, screenshots and the
// detected driver all read them from here.
Settings current;
bool screenshotFailed = false;
std::string windowTitle = "Vantorel";

// Each source's part of the status, in the order they first spoke, and all their lines.
struct StatusPart {
    std::string source;
    std::vector<std::string> lines;
};
std::vector<StatusPart> statusParts;
// The lines of all parts joined in order, rebuilt by SetStatus so that StatusLines can hand out a
// reference.
std::vector<std::string> statusLines;
// Never null: it starts at the headless back end, so calls made before Initialise still have a
// target.
const video::Backend* backend = &video::Headless;

struct AdapterName {
    std::string_view name;
    int16_t driver;
};

constexpr AdapterName Adapters[] = {
    {"vga", VGA},       {"ega", EGA},       {"hercules", HercMono},      {"cga", CGA},
    {"mcga", MCGA},     {"ega64", EGA64},   {"egamono", EGAMono},        {"ibm8514", IBM8514},
    {"att400", ATT400}, {"pc3270", PC3270}, {"none", NoGraphicsAdapter},
};

bool IsFolder(const std::string& path) {
    // stat follows links, so a link to a folder counts as one; a path that cannot be examined does
    // not.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file path whose folder exists and which does not itself name a folder.
bool UsableFilePath(const std::string& path) {
    if (path.empty() || path.back() == '/' || IsFolder(path)) return false;
    const size_t slash = path.rfind('/');
    // The folder to check depends on the last slash: "x.png" needs the current folder, "/x.png"
    // the root, whose name would otherwise be cut to nothing, and "a/x.png" needs "a".
    if (slash == std::string::npos) return IsFolder(".");
    return IsFolder(slash == 0 ? "/" : path.substr(0, slash));
}

[[noreturn]] void ExitWithError(const std::string& error) {
    std::fprintf(stderr, "vantorel: %s\n", error.c_str());
    std::exit(2);
}

// A whole number from 0 to max, digits only.
bool ParseCount(std::string_view v, int max, int& out) {
    // Nine digits reach 999999999 at most, so n cannot overflow. Leading zeros count towards the
    // nine, and out keeps its value on every failure.
    if (v.empty() || v.size() > 9) return false;
    long n = 0;
    for (const char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n > max) return false;
    out = int(n);
    return true;
}

// FROM/KNOTS: whole degrees 0 to 360 (0 and 360 both north) and 0 to 50 knots; no knots is
// calm whatever the direction.
bool ParseWind(std::string_view v, WindSetting& wind) {
    const size_t slash = v.find('/');
    int from = 0, knots = 0;
    if (slash == std::string_view::npos || !ParseCount(v.substr(0, slash), 360, from) ||
        !ParseCount(v.substr(slash + 1), MostWindKnots, knots))
        return false;
    // Assigned only once both numbers have parsed. "0/15" is stored as from 360 at 15 knots, while
    // "90/0" becomes a default WindSetting and loses its direction.
    wind = knots == 0 ? WindSetting{}
                      : WindSetting{WindSetting::Kind::Given, from == 0 ? 360 : from, knots};
    return true;
}

// The steady clock the passes follow: the time the next pass may start.
using Clock = std::chrono::steady_clock;
bool pacing = false;
// Holds a deadline only while pacing is true; before that PacePass does not use it.
Clock::time_point nextPass;
int pace = 1;

// The adapters this layer has a graphics mode for; any other only gets its notice on the
// console, which needs no display.
bool HasGraphicsMode(int16_t driver) {
    return driver == VGA || driver == EGA || driver == HercMono;
}

} // namespace

// An unset variable leaves its default in place. A bad value adds an error and reading goes on, so
// one call can report several variables at once, in the order they are checked here.
Settings ParseSettings(const EnvLookup& env, SettingErrors& errors) {
    Settings s;
    // Each message begins with the variable it is about.
    const auto fail = [&](std::string message) {
        // The name is copied out before message is moved from: "VANTOREL_KEYS: ..." ends at the
        // colon, "VANTOREL_VIDEO must ..." at the space.
        std::string variable = message.substr(0, message.find_first_of(" :"));
        errors.push_back({std::move(variable), std::move(message)});
    };

    if (const char* v = env("VANTOREL_VIDEO")) {
        if (SameWord(v, "window")) {
            s.video = Video::Window;
        } else if (SameWord(v, "headless")) {
            s.video = Video::Headless;
        } else {
            fail("VANTOREL_VIDEO must be window or headless, not " + detail::Quoted(v));
        }
    }

    if (const char* v = env("VANTOREL_ADAPTER")) {
        bool found = false;
        for (const AdapterName& a : Adapters) {
            if (!SameWord(v, a.name)) continue;
            s.adapter = a.driver;
            found = true;
        }
        if (!found)
            fail("VANTOREL_ADAPTER must be one of vga, ega, hercules, cga, mcga, ega64, egamono, "
                 "ibm8514, att400, pc3270 or none, not " +
                 detail::Quoted(v));
    }

    if (const char* v = env("VANTOREL_KEYS")) {
        std::string reason;
        auto keys = ParseKeyScript(v, reason);
        // Screenshots named within the key script are checked here as well, so a missing folder is
        // reported before the script runs and not midway through it.
        const auto badShot = [](const ScriptItem& item) {
            return item.kind == ScriptItem::Kind::Shot && !UsableFilePath(item.path);
        };
        if (!keys) {
            fail("VANTOREL_KEYS: " + reason);
        } else if (const auto shot = std::find_if(keys->begin(), keys->end(), badShot);
                   shot != keys->end()) {
            fail("VANTOREL_KEYS: " + detail::Quoted("shot:" + shot->path) +
                 " must name a file in an existing folder");
        } else {
            s.keys = std::move(*keys);
        }
    }

    if (const char* v = env("VANTOREL_SCREENSHOT")) {
        if (UsableFilePath(v))
            s.screenshotPath = v;
        else
            fail("VANTOREL_SCREENSHOT must be a file path in an existing folder, not " +
                 detail::Quoted(v));
    }

    if (const char* v = env("VANTOREL_PASS_RATE")) {
        if (!ParseCount(v, MaxPassRate, s.passRate))
            fail("VANTOREL_PASS_RATE must be a whole number of passes a second from 0 (unpaced) "
                 "to " +
                 std::to_string(MaxPassRate) + ", not " + detail::Quoted(v));
    }

    // A switch: 0 or 1.
    const auto onOrOff = [&](const char* variable, bool& on) {
        // An unset switch keeps its default, and only the exact texts 0 and 1 are accepted; an
        // empty value is an error.
        const char* v = env(variable);
        if (!v) return;
        const std::string_view f = v;
        if (f == "0" || f == "1")
            on = f == "1";
        else
            fail(std::string(variable) + " must be 0 or 1, not " + detail::Quoted(v));
    };
    onOrOff("VANTOREL_FULLSCREEN", s.fullscreen);

    if (const char* v = env("VANTOREL_PHOSPHOR")) {
        if (SameWord(v, "amber")) {
            s.phosphor = Phosphor::Amber;
        } else if (SameWord(v, "green")) {
            s.phosphor = Phosphor::Green;
        } else if (SameWord(v, "white")) {
            s.phosphor = Phosphor::White;
        } else {
            fail("VANTOREL_PHOSPHOR must be amber, green or white, not " + detail::Quoted(v));
        }
    }

    if (const char* v = env("VANTOREL_WIND")) {
        if (SameWord(v, "calm")) {
            s.wind = {};
        } else if (SameWord(v, "random")) {
            s.wind.kind = WindSetting::Kind::Random;
        } else if (!ParseWind(v, s.wind)) {
            fail("VANTOREL_WIND must be calm, random or FROM/KNOTS, the degrees it blows from "
                 "(0 to 360) and its knots (0 to 50) as in 240/15, not " +
                 detail::Quoted(v));
        }
    }

    onOrOff("VANTOREL_HOOD", s.hood);

    if (const char* v = env("VANTOREL_VOR")) {
        if (SameWord(v, "classic")) {
            s.vor = Vor::Classic;
        } else if (SameWord(v, "standard")) {
            s.vor = Vor::Standard;
        } else {
            fail("VANTOREL_VOR must be classic or standard, not " + detail::Quoted(v));
        }
    }

    if (const char* v = env("VANTOREL_PANEL")) {
        if (const auto panel = PanelNamed(v))
            s.panel = *panel;
        else
            fail("VANTOREL_PANEL must be classic, hsi, rmi or hsi,rmi, not " + detail::Quoted(v));
    }

    std::string logbookError;
    if (!ParseLogbookSetting(env, s.logbook, logbookError)) {
        fail(logbookError);
    } else if (!s.logbook.atDefault && !s.logbook.path.empty() && !UsableFilePath(s.logbook.path)) {
        fail("VANTOREL_LOGBOOK must be a file path in an existing folder, or none, not " +
             detail::Quoted(s.logbook.path));
        // The parser has already stored the unusable path; resetting it keeps a caller that goes
        // on despite the error from using it.
        s.logbook = {};
    }
    return s;
}

// For callers that stop at the first problem: only the earliest message is passed on and the
// settings are dropped. On success error is left untouched.
std::optional<Settings> ParseSettings(const EnvLookup& env, std::string& error) {
    SettingErrors errors;
    Settings settings = ParseSettings(env, errors);
    if (errors.empty()) return settings;
    error = errors.front().message;
    return std::nullopt;
}

// Headless runs, and adapters that only get a console notice, skip the window system and so start
// without a display. If it is needed and fails to start, the program ends with status 2.
void StartDisplayOrExit(const Settings& settings) {
    std::string error;
    if (settings.video == Video::Window && HasGraphicsMode(settings.adapter) &&
        !video::StartWindowSystem(error))
        ExitWithError(error);
}

void Initialise(const Settings& settings) {
    // Closing comes before current and backend change, so whatever it triggers still meets the
    // earlier run's back end.
    if (GraphicsActive()) {
        current.screenshotPath.clear(); // the earlier run's last screen is not wanted
        CloseGraph();
    }
    current = settings;
    screenshotFailed = false;
    windowTitle = "Vantorel";
    statusParts.clear();
    statusLines.clear();
    // Makes the first PacePass of this run count from its own time instead of from a deadline left
    // by the earlier run.
    pacing = false;
    pace = 1;
    StartDisplayOrExit(settings);
    // Reached only when the display, if one is needed, has started.
    backend = settings.video == Video::Window ? &video::Window : &video::Headless;
    detail::StartKeyboard(settings.keys, settings.video == Video::Headless);
    detail::CatchStopSignals();
}

void SetWindowTitle(std::string_view title) {
    // Stored before the hook is called, so the back end can read the new title through
    // WindowTitle.
    windowTitle = title;
    // A back end with no title of its own to show leaves the hook empty.
    if (backend->retitled) backend->retitled();
}

// A pause is told where the run's status stands: the window's margin or title, or beside the
// page's screen.
void detail::PauseChanged() {
    // The empty list takes the "pause" part out of the status again.
    SetStatus("pause", Paused() ? std::vector<std::string>{"paused"} : std::vector<std::string>{});
}

const std::string& WindowTitle() {
    return windowTitle;
}

// Replaces the lines of one source. A source keeps its place while its lines change, but an empty
// list removes it, and if it speaks again it joins at the end.
void SetStatus(std::string_view source, std::vector<std::string> lines) {
    auto part = statusParts.begin();
    while (part != statusParts.end() && part->source != source) ++part;
    if (part == statusParts.end()) {
        // Clearing a source that has no part changes nothing, so the back end is not notified.
        if (lines.empty()) return;
        statusParts.push_back({std::string(source), std::move(lines)});
    } else if (lines.empty()) {
        statusParts.erase(part);
    } else {
        part->lines = std::move(lines);
    }
    statusLines.clear();
    for (const StatusPart& p : statusParts)
        statusLines.insert(statusLines.end(), p.lines.begin(), p.lines.end());
    if (backend->statusChanged) backend->statusChanged();
}

// The reference stays valid, but the next SetStatus or Initialise changes its contents; copy the
// lines to keep them.
const std::vector<std::string>& StatusLines() {
    return statusLines;
}

bool FilesOutlastTheRun() {
#ifdef __EMSCRIPTEN__
    // Emscripten's default file system lives in memory and is gone when the page closes.
    return false;
#else
    return true;
#endif
}

bool ScreenshotFailed() {
    return screenshotFailed;
}

bool WriteScreenshot(const std::string& path, std::string& error) {
    if (!GraphicsActive()) {
        error = "no graphics mode is active";
        return false;
    }
    const bool mono = ScreenIsMonochrome();
    // The palette must cover every pixel value: monochrome screens hold 0 and 1, the others 0 to
    // 15.
    return WritePng(path, ScreenWidth(), ScreenHeight(), ScreenPixels(),
                    mono ? video::MonochromeColours : video::EgaVgaColours, mono ? 2 : 16, error);
}

bool PassesArePaced() {
    return current.video != Video::Headless && current.passRate != 0;
}

// times multiplies the pass rate and must be at least 1, because PassPeriod divides by it. A
// change takes effect at the next PacePass.
void SetPace(int times) {
    pace = times;
}

// Meant to be called once per pass: it waits until the pass is due. Each deadline is kept as the
// base of the following one, and one that has already gone by causes no wait.
void PacePass() {
    if (!PassesArePaced()) return;
    const auto period = detail::PassPeriod();
    const Clock::time_point now = Clock::now();
    nextPass = detail::NextPassDue(pacing ? &nextPass : nullptr, now, period);
    pacing = true;
    if (nextPass > now) detail::BackendWaitUntil(nextPass);
}

// Returns at once when nobody is watching, when keys come from a script or when closing has been
// requested, so an unattended run does not hang here.
void ShowUntilKey(std::string_view status) {
    if (!backend->watched || !backend->watched() || !current.keys.empty() || CloseRequested())
        return;
    SetStatus("until a key", {std::string(status)});
    // Done after the status is shown, so that an earlier click does not end the wait.
    DropPointer();
    while (!KeyPressed() && !TakePointer()) Delay(10);
    while (KeyPressed() && !CloseRequested()) ReadKey();
    SetStatus("until a key", {});
}

namespace detail {

std::chrono::steady_clock::time_point
NextPassDue(const std::chrono::steady_clock::time_point* previous,
            std::chrono::steady_clock::time_point now, std::chrono::steady_clock::duration period) {
    // The first pass has no earlier deadline and is due one full period from now.
    if (!previous) return now + period;
    // Deadlines follow each other by the period, however long each pass took, so the mean
    // rate holds; a host that fell more than a pass behind starts again from now instead of
    // running a burst of passes to catch up.
    const auto due = *previous + period;
    // With a 10 ms period and a previous deadline of 100, due is 110. At 115 the result is 110,
    // already past, so the pass runs at once and the schedule holds; at 121 it is 121, a fresh
    // start.
    return due + period < now ? now : due;
}

std::chrono::steady_clock::duration PassPeriod() {
    // A rate of 50 at pace 2 gives 10 ms. The max keeps an unpaced rate of 0 from dividing by
    // zero, and the 64-bit factor keeps the product from overflowing int.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
           (int64_t(std::max(current.passRate, 1)) * pace);
}

int16_t DetectedDriver() {
    return current.adapter;
}

const Settings& CurrentSettings() {
    return current;
}

const video::Backend& CurrentBackend() {
    return *backend;
}

// In an Emscripten build the window back end's poll, pause and wait are direct calls to page
// functions; any other back end goes through its pointers. The three functions here must keep the
// same split.
void BackendPoll() {
#ifdef __EMSCRIPTEN__
    if (backend == &video::Window) return video::PagePoll();
#endif
    backend->poll();
}

void BackendPause(unsigned ms) {
#ifdef __EMSCRIPTEN__
    if (backend == &video::Window) return video::PagePause(ms);
#endif
    backend->pause(ms);
}

void BackendWaitUntil(std::chrono::steady_clock::time_point deadline) {
#ifdef __EMSCRIPTEN__
    if (backend == &video::Window) return video::PageWaitUntil(deadline);
#endif
    backend->waitUntil(deadline);
}

// Unlike retitled, statusChanged and watched, the opened and closing hooks are called without a
// test, so each back end has to supply them.
void GraphicsOpened() {
    backend->opened();
}

// A failure does not stop the run: it is reported on stderr and remembered for ScreenshotFailed
// until the next Initialise.
void TakeScreenshot(const std::string& path) {
    std::string error;
    if (WriteScreenshot(path, error)) return;
    std::fprintf(stderr, "vantorel: writing the screenshot %s failed: %s\n", path.c_str(),
                 error.c_str());
    screenshotFailed = true;
}

// Has to run while the graphics mode is still active, since WriteScreenshot refuses otherwise. The
// picture is taken before the back end is told of the closing.
void GraphicsClosing() {
    if (!current.screenshotPath.empty()) TakeScreenshot(current.screenshotPath);
    backend->closing();
}

} // namespace detail

} // namespace platform

// The wait is left to the chosen back end, so how it passes the time depends on that.
void Delay(unsigned milliseconds) {
    platform::detail::BackendPause(milliseconds);
}
