/*
 * Follows the aircraft through its visits to the station and reports at most one passage a visit.
 * Take needs the passes in order, as each step is measured from the last position. A visit opens
 * when the armed aircraft is within the widest radius, fixes the track it came in on and keeps the
 * closest approach until a passage is found.
 */
#include "judging/station_passage.h"

#include "judging/instruments.h"
#include "model/drill.h"
#include "platform/math/trig.h"

#include <cmath>

namespace judging {

PassageWatch::PassageWatch(const PassageRules& rules) : rules_(rules) {}

bool PassageWatch::Take(uint64_t pass, double heading, double distance, double radial) {
    const model::MapPoint here = model::PointOnRadial(radial, distance);
    const double stepX = here.x - lastX_, stepY = here.y - lastY_;
    const bool moved = any_ && platform::math::Hypot(stepX, stepY) > 1e-9;
    any_ = true;
    lastX_ = here.x;
    lastY_ = here.y;
    if (distance > rules_.rearm) armed_ = true;
    if (distance > rules_.widest) {
        inVisit_ = false;
        return false;
    }
    if (!inVisit_) {
        if (!armed_) return false;
        inVisit_ = true;
        passed_ = noseHalf_ = false;
        // The track it came in on: its last step over the ground, or its heading when it had
        // none yet.
        if (moved) {
            const double step = platform::math::Hypot(stepX, stepY);
            trackX_ = stepX / step;
            trackY_ = stepY / step;
        } else {
            const model::MapPoint nose = model::PointOnRadial(heading + 180, 1);
            trackX_ = nose.x;
            trackY_ = nose.y;
        }
        closest_ = {pass, distance, heading, here.x, here.y, 0};
        // Position times track is negative while the station lies ahead: at (0, 10) moving (0, -1)
        // it is -10.
        stationAhead_ = here.x * trackX_ + here.y * trackY_ < 0;
    }

    // The ADF needle through abeam, as the debrief lists it.
    if (StationAhead(radial, heading)) {
        noseHalf_ = true;
    } else if (noseHalf_ && !closest_.abeamPass) {
        closest_.abeamPass = pass;
        // latest_ is a copy, so an abeam that comes after the passage is written there too; the
        // needle is therefore followed before the return for a visit already passed.
        if (passed_) latest_.abeamPass = pass;
    }
    if (passed_) return false;

    if (distance < closest_.leastDistance) {
        closest_.closestPass = pass;
        closest_.leastDistance = distance;
        closest_.heading = heading;
        closest_.x = here.x;
        closest_.y = here.y;
    }
    const bool ahead = here.x * trackX_ + here.y * trackY_ < 0;
    const bool flewPast = stationAhead_ && !ahead && distance > rules_.cone;
    stationAhead_ = ahead;
    // The distance has to grow again first: with a cone of 10, distances of 12, 8 and 9 find the
    // passage at 9 and name the pass at 8.
    const bool overIt = closest_.leastDistance <= rules_.cone && distance > closest_.leastDistance;
    if (!overIt && !flewPast) return false;
    passed_ = true;
    armed_ = false;
    latest_ = closest_;
    return true;
}

} // namespace judging
