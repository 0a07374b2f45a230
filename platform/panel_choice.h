#pragma once
// Which displays stand in the panel's two right-hand circles: the classic VOR and ADF, or a
// horizontal situation indicator (HSI) in the VOR's, a radio magnetic indicator (RMI) in the
// ADF's, or both. A choice of the screen only: the flight, its log and its verdict are the same
// on every panel. Header only, so that the record and the link name it as the settings do.

#include "platform/words.h"

#include <optional>
#include <string_view>

namespace platform {

struct PanelChoice {
    bool hsi = false; // the HSI in the VOR's circle
    bool rmi = false; // the RMI in the ADF's circle
    bool operator==(const PanelChoice&) const = default;
};

// "classic", "hsi", "rmi", "hsi,rmi": as the settings, the record and the help name them.
inline std::string_view PanelName(PanelChoice p) {
    if (p.hsi) return p.rmi ? "hsi,rmi" : "hsi";
    return p.rmi ? "rmi" : "classic";
}

// The choice a name gives, in any case and either order ("rmi,hsi"); nothing for another word.
inline std::optional<PanelChoice> PanelNamed(std::string_view name) {
    for (const PanelChoice p : {PanelChoice{}, PanelChoice{true, false}, PanelChoice{false, true},
                                PanelChoice{true, true}})
        if (SameWord(name, PanelName(p))) return p;
    if (SameWord(name, "rmi,hsi")) return PanelChoice{true, true};
    return std::nullopt;
}

} // namespace platform
