#pragma once
// Helpers shared by the test programs.

#include "model/drill.h"
#include "platform/input/key_script.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A kind of drill by its name in the table of kinds (judging/drill_kinds.h); an unknown name
// ends the test program.
model::DrillKind Kind(std::string_view name);

struct RunResult {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs the built program with "NAME=value" assignments added to a clean environment in
// which VANTOREL_VIDEO is headless and VANTOREL_LOGBOOK none unless given (no test adds to the
// real logbook: a test that wants the default place gives XDG_DATA_HOME a scratch folder),
// and the arguments given; no standard input.
RunResult RunProgram(const std::vector<std::string>& environment,
                     const std::vector<std::string>& arguments = {});
// The same for another program (the debrief, a shell), by its path.
RunResult RunBinary(const std::string& binary, const std::vector<std::string>& environment,
                    const std::vector<std::string>& arguments = {});

// Starts the platform headless with the script typed ahead, in this process; returns the
// parsed script (a script that does not parse fails the test and gives no keys).
std::vector<platform::ScriptItem> StartHeadless(const std::string& script);

// Starts the platform headless on the given adapter, goes through the title page with Enter
// and starts the flight, with the rest of the script typed ahead.
void StartFlying(int16_t driver, const std::string& script);

// A fresh, empty directory for one test's files.
std::string TempDir();

struct PngImage {
    int width = 0, height = 0;
    int paletteSize = 0;
    std::vector<uint8_t> pixels; // palette indices, row by row
    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Reads an 8-bit palette PNG; false when the file is missing or not of that form.
bool ReadPng(const std::string& path, PngImage& image);

std::string ReadFile(const std::string& path);

// The lines of a text, each without its newline; a last line without one is left out.
std::vector<std::string> Lines(const std::string& text);

// A drill flown by the program on a key script typed after Enter, in a wind ("" calm, else as
// --wind takes it), its log at `log`: the verdict's lines, from its last headline ("Drill ...")
// to the end. The exit code is expected 0.
std::vector<std::string> FlyDrillProgram(model::DrillKind kind, uint64_t seed,
                                         const std::string& script, const std::string& wind,
                                         const std::string& log);

// A drill's verdict (from its headline to "Verdict: ...") fails exactly the criteria named by
// the start of their text and passes the rest (its wind and note lines aside), and the
// debrief's text ends in the same lines.
void ExpectVerdict(const std::vector<std::string>& verdict,
                   const std::vector<std::string>& debriefed,
                   const std::vector<std::string>& failed);

// The rows of a flight log after its header, each split into its fields.
std::vector<std::vector<std::string>> LogFields(const std::string& path);

// The test pilot's keys kept in docs/NAME.keys, without the line's end.
std::string TestPilotKeys(const std::string& name);

// The names in a directory, hidden ones included ("." and ".." left out); none when it is
// missing.
std::set<std::string> FilesIn(const std::string& dir);

// A fresh directory for one test's files, removed with them when it goes; files("f.csv") is a
// file's path in it.
struct TempFiles {
    std::string dir = TempDir();
    std::string operator()(const std::string& name) const { return dir + "/" + name; }
    ~TempFiles();
};

// VANTOREL_LOGBOOK=none added to "NAME=value" assignments that set no logbook and no
// XDG_DATA_HOME.
void KeepNoLogbook(std::vector<std::string>& environment);

// Starts a program with its output in a file (standard error in its own file when err is
// given); env null: the test's own environment. Either way without a logbook unless env
// names one.
int Spawn(const std::vector<std::string>& argv, const std::vector<std::string>* env,
          const std::string& out, const std::string& err = "");

// Waits for a program; its exit code, or 128 + the signal that ended it.
int Reap(int pid);

// A virtual X server on a display number it picks itself; no display when it can't start.
struct XServer {
    int pid = -1;
    std::string display;
    explicit XServer(const std::string& dir, const std::string& screen = "1600x1200x24");
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // Ends the server at once, as a crash would.
    void Kill();
};

} // namespace testing_support
