#include "shell/instructor_hand.h"

#include "panel/flown_track.h"
#include "panel/map_plot.h"
#include "platform/input/pointer.h"
#include "platform/math/trig.h"
#include "shell/drill_run.h"

#include <cmath>

namespace shell {

namespace {

// A drag shorter than this, in screen pixels, is a click: a finger's tap moves a little.
constexpr double ShortestDrag = 4;

std::optional<model::Placement> placed;

using Kind = platform::PointerGesture::Kind;

// Where a gesture marks the map: where a click, a tap or a drag was let go, or a script's mark;
// none off the map.
std::optional<panel::MapUnits> MarkOf(const platform::PointerGesture& g) {
    if (g.kind == Kind::Screen) return panel::MapPointAt(g.released);
    const panel::MapUnits at{g.x, g.y};
    if (!panel::MapPointAt(panel::PixelOfMapPoint(at))) return std::nullopt;
    return at;
}

// Where a gesture puts the aircraft; none for one that places nothing.
std::optional<model::Placement> PlacementOf(const platform::PointerGesture& g) {
    if (g.kind == Kind::Mark) return std::nullopt;
    if (g.kind == Kind::Place) {
        const auto at = MarkOf(g);
        if (!at) return std::nullopt;
        return model::Placement{at->x, at->y, model::HeadingOfCompass(g.heading)};
    }
    const auto at = panel::MapPointAt(g.pressed);
    if (!at) return std::nullopt;
    model::Placement p{at->x, at->y, std::nullopt};
    const double dx = g.released.x - g.pressed.x, dy = g.released.y - g.pressed.y;
    if (platform::math::Hypot(dx, dy) >= ShortestDrag) p.heading = model::HeadingAlong(dx, dy);
    return p;
}

} // namespace

void TakeInstructorsHand() {
    if (!placed && !platform::PointerWaiting()) return; // most passes: nothing to take or forget
    const auto gesture = platform::TakePointer();
    std::optional<model::Placement> p;
    // In a drill that marks the map, a click, a tap or a script's mark is the pilot's mark.
    if (gesture && gesture->kind != Kind::Place && DrillMarksTheMap()) {
        if (const auto at = MarkOf(*gesture)) MarkMap(at->x, at->y);
    } else if (gesture) {
        p = PlacementOf(*gesture);
    }
    PlaceAircraft(p && model::PlacingMoves(*p) ? p : std::nullopt);
}

void PlaceAircraft(const std::optional<model::Placement>& placement) {
    placed = placement;
    if (!placed) return;
    model::Place(*placed);
    panel::BreakTrack();
    EndGrading();
}

const std::optional<model::Placement>& PlacedThisPass() {
    return placed;
}

} // namespace shell
