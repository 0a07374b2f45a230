#include "model/drill_verdict.h"

#include <algorithm>
#include <cmath>

namespace model {

Judge::Judge(const DrillStart& start)
    : start_(start), tolerance_(start.kind == DrillKind::AdfInbound ? Limits.bearingTolerance
                                                                    : Limits.radialTolerance) {}

void Judge::Take(const DrillSample& s) {
    if (done_) return;
    const bool passage = start_.kind == DrillKind::StationPassage;
    if (passage && !crossedStation_) {
        // Nothing is judged until the aircraft has been over the station.
        crossedStation_ = s.distance <= Limits.stationRadius;
        fromStation_ = true;
        return;
    }
    if (!FliesOutbound(start_.kind) && s.distance <= Limits.stationRadius) {
        done_ = true; // inbound: at the station the task is flown
        return;
    }
    if (s.distance <= Limits.nearStation) {
        // So close in, a few map units swing the radial by tens of degrees.
        if (passage && !captured_) fromStation_ = true;
        return;
    }

    const double error = AngleBetween(s.radial, start_.judgedRadial);
    const double size = std::fabs(error);
    if (!captured_) {
        if (size > Limits.fullScale) {
            entered_ = false;
            fromStation_ = false;
        } else if (!entered_) {
            // The needle comes in: the angle at which the aircraft meets the course.
            entered_ = true;
            entrySide_ = error < 0 ? -1 : 1;
            angleJudged_ = !fromStation_;
            const bool moving = s.stepX != 0 || s.stepY != 0;
            interceptAngle_ =
                moving ? std::fabs(AngleBetween(BearingOf(s.stepX, s.stepY), start_.course)) : 0;
        }
        if (size > Limits.captureError) return;
        captured_ = true;
        capturePass_ = s.pass;
    }

    ++judgedPasses_;
    if (size <= tolerance_) ++withinPasses_;
    // The first swing through the course: how far beyond it the aircraft went.
    if (!swingOver_) {
        if (error * entrySide_ < 0) {
            crossedCourse_ = true;
            overshoot_ = std::max(overshoot_, size);
        } else if (crossedCourse_) {
            swingOver_ = true;
        }
    }
}

DrillVerdict Judge::Verdict() const {
    DrillVerdict v{};
    v.tolerance = tolerance_;
    v.established = captured_;
    const double share = judgedPasses_ ? double(withinPasses_) / double(judgedPasses_) : 0;
    v.results[0] = {Criterion::Established, true, captured_ && capturePass_ <= Limits.timeLimit,
                    double(capturePass_), 0};
    v.results[1] = {Criterion::InterceptAngle, !captured_ || angleJudged_,
                    captured_ && (!angleJudged_ || (interceptAngle_ >= Limits.interceptMin &&
                                                    interceptAngle_ <= Limits.interceptMax)),
                    interceptAngle_, 0};
    v.results[2] = {Criterion::Overshoot, true, captured_ && overshoot_ <= tolerance_, overshoot_,
                    0};
    v.results[3] = {Criterion::OnCourse, true,
                    captured_ && judgedPasses_ >= Limits.shortestTracking &&
                        share >= Limits.onCourseShare,
                    share, judgedPasses_};
    v.passed = true;
    for (const CriterionResult& r : v.results) v.passed = v.passed && r.passed;
    return v;
}

bool Judge::Captured() const {
    return captured_;
}

} // namespace model
