#pragma once
// The pointer: a mouse button or a finger on the screen, which the program asks after once a
// pass. A press and its release make one gesture: a click where both are at one place, a drag
// from the press to the release otherwise, in screen pixels wherever it was made (the program
// decides what on its screen was meant). A key script's mark:X,Y and place:X,Y,HEADING come
// the same way, at their place in the script, in map units: a script is written for every
// adapter, whose maps lie at different pixels.

#include <optional>

namespace platform {

struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct PointerGesture {
    enum class Kind { Screen, Mark, Place };
    Kind kind = Kind::Screen;
    ScreenPoint pressed, released; // Screen: screen pixels
    int x = 0, y = 0;              // Mark, Place: map units east and south of the station
    int heading = 0;               // Place: compass degrees, 1 to 360 (north is 360)
    bool operator==(const PointerGesture&) const = default;
};

namespace detail {
extern bool gestureWaiting;
} // namespace detail

// Whether a gesture waits to be taken: every pass asks, and most have none.
inline bool PointerWaiting() {
    return detail::gestureWaiting;
}
// The gesture made since the last one was taken, if any; of several, the latest.
std::optional<PointerGesture> TakePointer();
// Forgets a gesture not taken: one made before the program had a use for it.
void DropPointer();

// For the back ends and the key script: a gesture completed.
void PointerGestured(const PointerGesture& gesture);

} // namespace platform
