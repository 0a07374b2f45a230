#include "judging/reversals.h"

#include "judging/drill_criteria.h"
#include "judging/instruments.h"
#include "model/drill.h"

#include <cmath>

namespace judging {

ReversalSample NeedleSample(uint64_t pass, double heading, double distance, double radial,
                            int course, double cdiDeflection, double x, double y) {
    return {pass,
            heading,
            course,
            NeedleDeviation(cdiDeflection),
            NeedleLive(distance, radial, course) && distance > Limits.nearStation,
            x,
            y};
}

ReversalCounter::ReversalCounter(const ReversalRules& rules)
    : rules_(rules), heldPasses_(uint64_t(std::ceil(rules.heldSeconds * rules.passRate))) {}

void ReversalCounter::Take(const ReversalSample& s) {
    // The turn this pass: the heading's change, either way round.
    const double turned = any_ ? model::AngleBetween(s.heading, lastHeading_) : 0;
    lastHeading_ = s.heading;
    any_ = true;
    const int turn = turned > 0 ? 1 : turned < 0 ? -1 : 0;

    bool away = false;
    if (s.judged && std::fabs(s.error) > rules_.beyond && turn != 0) {
        // Square to the course, towards its line: left of the course for a course to the left.
        const double toLine = s.course + (s.error > 0 ? -90 : 90);
        // Where that lies from the nose (the DI shows the heading + 180), positive to the right:
        // beyond 90 degrees the aircraft moves away from the line, and a turn from that side
        // takes it further away.
        const double side = model::AngleBetween(toLine, s.heading + 180);
        away = std::fabs(side) > 90 && turn == (side > 0 ? -1 : 1);
    }
    if (!away) {
        inTurn_ = false;
        return;
    }
    if (!inTurn_ || turn != turn_.turn) {
        turn_ = {s.pass, s.pass, turn, s.course, s.error, DiReading(s.heading), s.x, s.y};
        inTurn_ = true;
        counted_ = false;
    }
    turn_.endPass = s.pass;
    if (!counted_ && s.pass - turn_.pass + 1 >= heldPasses_) {
        counted_ = true;
        if (kept_.size() < rules_.mostKept)
            kept_.push_back(turn_);
        else
            ++dropped_;
    } else if (counted_ && !kept_.empty() && kept_.back().pass == turn_.pass) {
        kept_.back().endPass = s.pass;
    }
}

} // namespace judging
