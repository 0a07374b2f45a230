#pragma once
// The instructor's hand: the aircraft put somewhere else on the map, in a pass of its own
// before the flight step, its speed and turn as they were. A placing is whole map units and,
// when it sets one, a whole-degree heading, so that a link carries it exactly.

#include <optional>

namespace model {

struct Placement {
    int x = 0, y = 0;           // map units from the station
    std::optional<int> heading; // screen direction, 0 to 359 (heading); none: as it is
    bool operator==(const Placement&) const = default;
};

// A placing moves the aircraft this far (map units) or turns it this much (degrees) at least;
// a lesser one leaves it where it is, so that every placing flown shows in its log as a jump.
inline constexpr double LeastPlacing = 1;

// The heading (screen direction, 0 to 359) of a compass heading, as the DI reads it.
int HeadingOfCompass(int compass);

// The heading that flies along a line drawn on the screen, dx pixels right and dy down, as the
// aircraft would be seen to move (a pixel being aspectRatio as wide as it is high): whole
// degrees, 0 to 359.
int HeadingAlong(double dx, double dy);

// Whether the placing moves or turns the aircraft at least LeastPlacing.
bool PlacingMoves(const Placement& p);

// Puts the aircraft there, on that heading when it has one.
void Place(const Placement& p);

} // namespace model
