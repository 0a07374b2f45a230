#pragma once
// Start-up of the platform: the machine the program runs on is set by the environment,
// read once at start.
//
//   VANTOREL_VIDEO        window (default) | headless
//   VANTOREL_ADAPTER      vga (default) | ega | hercules | cga | mcga | ega64 | egamono |
//                         ibm8514 | att400 | pc3270 | none
//   VANTOREL_KEYS         a key script (platform/input/key_script.h)
//   VANTOREL_SCREENSHOT   PNG written with the last screen when graphics mode ends
//   VANTOREL_PASS_RATE    main-loop passes a second in a window (120 default); 0 unpaced
//   VANTOREL_FULLSCREEN   1 starts the window fullscreen (0 default)
//   VANTOREL_PHOSPHOR     amber | green (default) | white: the monochrome monitor's colour
//   VANTOREL_WIND         calm (default) | FROM/KNOTS, e.g. 240/15 | random (from the seed)
//   VANTOREL_VOR          classic | standard: the VOR receiver flown (not given: the one the
//                         run flies by default, standard for a hold and a DME arc, classic
//                         otherwise)
//   VANTOREL_PANEL        classic (default) | hsi | rmi | hsi,rmi: the displays shown
//   VANTOREL_HOOD         1 flies by the instruments alone: the map shows no aircraft (0 default)
//   VANTOREL_LOGBOOK      the file a row is appended to after each drill, or none; by default
//                         $XDG_DATA_HOME/vantorel/logbook.csv (platform/logbook_place.h)

#include "platform/input/key_script.h"
#include "platform/logbook_place.h"
#include "platform/panel_choice.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Video { Window, Headless };
enum class Phosphor { Amber, Green, White };
enum class Vor { Classic, Standard };

// The wind over the map: calm, given, or drawn from the run's seed and told only when the
// flight ends.
struct WindSetting {
    enum class Kind { Calm, Given, Random };
    Kind kind = Kind::Calm;
    int from = 360; // given: the compass degrees it blows from, 1 to 360 (north is 360)
    int knots = 0;  // given: 1 to 50
};
constexpr int MostWindKnots = 50;

// Two passes per frame of a 60 Hz display: a press of a turn key turns 12 degrees a second,
// a press of a thrust key moves 1.2 pixels a second.
constexpr int DefaultPassRate = 120;
constexpr int MaxPassRate = 100000;

struct Settings {
    Video video = Video::Window;
    int16_t adapter = 9; // the driver number detection reports
    std::vector<ScriptItem> keys;
    std::string screenshotPath;     // empty: none
    int passRate = DefaultPassRate; // a second, in a window; 0: as fast as the host runs
    bool fullscreen = false;
    Phosphor phosphor = Phosphor::Green;
    WindSetting wind;
    std::optional<Vor> vor; // none: not given
    PanelChoice panel;      // the classic panel
    bool hood = false;      // the map shows no aircraft while flying
    LogbookSetting logbook; // none unless the settings read ask for one
};

// A setting's value that can't be used: the setting (its variable) and a one-line message
// naming it and what it accepts. Every setting is checked, so that the user hears first of the
// one given first (shell/command_line.h).
struct SettingError {
    std::string variable;
    std::string message;
};
using SettingErrors = std::vector<SettingError>;

// Reads the settings from a lookup (getenv by default), each on its own: a value that can't be
// used adds its error and leaves its setting as it is by default.
using EnvLookup = std::function<const char*(const char*)>;
Settings ParseSettings(const EnvLookup& env, SettingErrors& errors);
// The same, with the first error alone: nothing and that error when a value can't be used.
std::optional<Settings> ParseSettings(const EnvLookup& env, std::string& error);

// How a setting's error is worded for the user (by the option that set it, say).
using ErrorWording = std::function<std::string(const std::string& error)>;

// Once every setting has been checked, before anything is drawn or written: a window with no
// display to open it on is written to stderr and the process ends with exit code 2. Headless
// runs and an unsupported adapter need none.
void StartDisplayOrExit(const Settings& settings);

// Makes the settings current: graphics closed, keyboard filled from the script, back end
// chosen. Draws and writes nothing. May be called again to start afresh (tests).
void Initialise(const Settings& settings);

// Whether a screenshot the run asked for (VANTOREL_SCREENSHOT or a shot: key) could not be
// written; each failure was reported on stderr when it happened.
bool ScreenshotFailed();

// The title of the window the screen is shown in ("Vantorel" until set); kept headless too.
// While the keyboard's pause lasts, the title shown ends in " - paused".
void SetWindowTitle(std::string_view title);
const std::string& WindowTitle();

// What the run tells the user beside its screen, a few short lines, set by each source that
// has something to say (a drill's progress, a pause) under a name of its own; a source's lines
// replace its earlier ones, none take its part away. The trainer's own screen is never
// touched: the window shows the title and these lines in its margins when they have room and
// puts the lines in its title otherwise, the page shows them beside the screen, headless runs
// only keep them. Set only when the text changes: every call is shown again.
void SetStatus(std::string_view source, std::vector<std::string> lines);
// Every source's lines, in the order the sources first spoke.
const std::vector<std::string>& StatusLines();

// Whether the files a run writes are still there after it: not on the page, whose files live
// in its program's memory until the page takes them (and offers them for download).
bool FilesOutlastTheRun();

// Whether the display the screen was shown on went away during the run; reported on stderr
// when it happened, and the run was asked to close.
bool DisplayLost();

// Writes the screen as it stands to a PNG; false (with a reason) when that fails.
bool WriteScreenshot(const std::string& path, std::string& error);

} // namespace platform

// Pauses the given number of milliseconds (no time at all headless).
void Delay(unsigned milliseconds);

namespace platform {

// Called by the main loop once after every pass; keeps the passes to the pass rate of the
// machine (no wait at all headless or unpaced). Never waits for a key.
void PacePass();

// Whether PacePass keeps the passes to a clock (in a window, at a pass rate other than 0).
bool PassesArePaced();

// The passes at `times` times the pass rate from now on (1 from the start of a run); the
// passes themselves are the same.
void SetPace(int times);

// After a flight: the screen stands as it is until a key is pressed or the screen is tapped,
// where someone sees it (a window the pilot flies, the page), with `status` beside it. At once
// headless, after keys typed ahead, or once the run is asked to close.
void ShowUntilKey(std::string_view status);

} // namespace platform
