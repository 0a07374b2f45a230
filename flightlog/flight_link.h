#pragma once
// A flight as a link. The trainer is deterministic: a flight is its settings and its keys, each
// with the pass that read it, and flying them again gives the same flight. The link holds them
// in the fragment of a web address, so that any page of the trainer can replay it:
//
//   #flight=1.<base64url of the settings, the keys and a CRC-32 of both>
//
// 1 is the link format; a link of another format, or one whose check fails, is refused whole.

#include "model/drill.h"
#include "model/map_marks.h"
#include "model/placement.h"
#include "model/radio.h"
#include "model/wind.h"
#include "platform/panel_choice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flightlog {

inline constexpr int LinkFormat = 1;
// The highest pass rate a link holds: the trainer's (platform::MaxPassRate).
inline constexpr int LinkMaxPassRate = 100000;

struct LinkedKey {
    uint64_t pass; // the main-loop pass that read it, from 1
    uint8_t code;  // as ReadKey gave it
};

// The instructor's hand: the aircraft put elsewhere in a pass (model/placement.h).
struct LinkedPlacement {
    uint64_t pass; // the main-loop pass it was made in, from 1
    model::Placement placement;
};

struct FlightLink {
    char adapter = 'v'; // 'v' VGA, 'e' EGA, 'h' Hercules
    std::optional<model::DrillKind> drill;
    uint64_t seed = 0;       // the drill's, or in a free flight the hidden wind's
    model::Wind wind;        // the wind the flight was flown in; calm when its knots are 0
    bool windHidden = false; // drawn from the seed, told only when the flight ends
    model::VorReceiver receiver = model::VorReceiver::Classic;
    platform::PanelChoice panel; // the displays it was flown on; links of before, classic
    int passRate = 120;          // the flight's, 0 unpaced
    bool hood = false;           // the map showed no aircraft; links of before, shown
    // Every key the flight read, in order; the last one is the Esc that ended it.
    std::vector<LinkedKey> keys;
    // Every placing, in order, none after that Esc's pass.
    std::vector<LinkedPlacement> placements;
    // Every mark by the pointer the drill took (model/map_marks.h), in order, none after that Esc's
    // pass; links of before, none.
    std::vector<model::PointerMark> marks;
};

// The link's fragment, "#flight=1." and the rest.
std::string LinkFragment(const FlightLink& link);

// Whether a --replay value is a link (an address with the fragment, the fragment, or the
// fragment without its "#") rather than a file.
bool IsLink(std::string_view text);

// Reads the flight from a link; false with a one-line reason when it is damaged, of another
// format, or holds no whole flight.
bool ReadLink(std::string_view text, FlightLink& link, std::string& error);

// What a file holds when it holds a link, as --link writes it: the link on its first line
// (IsLink), the whole file then taken for it. None for any other file (a flight log) and for
// one that can't be read, which the log's reader tells of.
std::optional<std::string> LinkInFile(const std::string& path);

} // namespace flightlog
