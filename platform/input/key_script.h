#pragma once
// A key script: keys typed ahead into the keyboard, pauses measured in polls, and screenshots.
//
//   8  +  q          one printable character
//   Enter Esc Space Tab Backspace
//   F1..F12 Up Down Left Right Home End PgUp PgDn Ins Del   (0, then the scan code)
//   code:N           the one code N, 0 to 255
//   Pause            the Pause key: the program stops until the next key, which it swallows
//   wait:N           the next N polls find no key (one poll a pass in flight)
//   shot:PATH        writes the screen when the keyboard is next polled
//   mark:X,Y         the pointer marks the map at X,Y (map units east and south of the station)
//   place:X,Y,H      the pointer puts the aircraft at X,Y heading H (compass degrees)
//   TOKEN*N          the token N times
//
// A mark or a placing takes a poll, as a key does: it is the pointer's gesture of that pass
// (platform/input/pointer.h).
//
// Counts are bounded far beyond any real script, so that a slip of the finger can't fly a
// flight for days: a token repeats at most MostRepeats times, and waits at most MostPolls polls
// in all (an hour in flight is 432000 polls at the default pass rate).

#include "platform/input/pointer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr uint64_t MostRepeats = 1'000'000;
inline constexpr uint64_t MostPolls = 1'000'000'000;
// A mark's or a placing's map units, either way from the station: a screen's coordinates.
inline constexpr int MostMapUnits = 32767;

struct ScriptItem {
    enum class Kind { Key, Wait, Shot, Pause, Pointer } kind = Kind::Key;
    uint8_t codes[2] = {0, 0}; // Key: the codes ReadKey returns, in order
    uint8_t codeCount = 0;     // Key: 1 or 2
    uint64_t polls = 0;        // Wait: polls without a key
    std::string path;          // Shot: where the PNG goes
    PointerGesture pointer;    // Pointer: a mark or a placing
    uint64_t repeat = 1;       // how many times the item stands
};

// A keystroke: one code, or a 0 followed by a scan code (second non-zero).
ScriptItem KeyItem(uint8_t first, uint8_t second = 0);
// The next polls polls find no key.
ScriptItem WaitItem(uint64_t polls);

// Parses a script; on a bad token returns nothing and sets error to a one-line reason.
std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view text, std::string& error);

} // namespace platform
