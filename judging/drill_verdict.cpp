#include "judging/drill_verdict.h"

#include <cmath>

namespace judging {

DrillJudge::DrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind)
    : start_(start), wind_(wind), passRate_(passRate),
      tolerance_(start.kind == model::DrillKind::AdfInbound ? Limits.bearingTolerance
                                                            : Limits.radialTolerance),
      establishedPasses_(uint64_t(std::ceil(Limits.establishedSeconds * passRate))),
      judge_(JudgementRules{passRate, Limits.establishedWithin, Limits.establishedSeconds}),
      reversals_(ReversalRules{passRate}) {
    if (start.kind == model::DrillKind::Hold) hold_.emplace(start, passRate, wind);
    if (start.kind == model::DrillKind::DmeArc) arc_.emplace(start, passRate);
}

void DrillJudge::TakeCourse(const DrillSample& s) {
    // The VOR's indication for the drill's course (its flag and needle keep their last values
    // over the station and outside both windows).
    const double course = start_.course;
    if (s.distance <= Limits.stationRadius) {
        flag_ = 'n';
    } else if (std::fabs(model::AngleBetween(course, s.radial)) <= 11) {
        deflection_ = (s.radial - course + 180) * 9;
        flag_ = 'f';
    } else if (std::fabs(model::AngleBetween(course, s.radial + 180)) <= 11) {
        deflection_ = (course - s.radial) * 9;
        flag_ = 't';
    }
    judge_.Take({s.pass, s.heading, s.distance, s.radial, course, deflection_, flag_});
    reversals_.Take(NeedleSample(s.pass, s.heading, s.distance, s.radial, start_.course,
                                 deflection_, s.x, s.y));
}

void DrillJudge::Take(const DrillSample& s) {
    lastPass_ = s.pass;
    if (hold_ || arc_) {
        // The whole flight: the procedure's own judge, and the course's intercepts beside it
        // for the debrief's table (a hold's inbound legs, an arc's last radial).
        if (hold_) hold_->Take(s);
        TakeCourse(s);
        if (arc_) {
            arc_->Take(s);
            // The wind correction held down the last radial, once within the tolerance.
            if (arc_->Figures().captured && !arc_->Figures().inbound &&
                s.distance > Limits.nearStation) {
                arcCorrection_ += model::AngleBetween(DiReading(s.heading), start_.course);
                arcSpeed_ += s.speed;
                ++arcHeld_;
            }
        }
        return;
    }
    if (done_) return;
    if (!begun_) {
        // Station passage: nothing counts until the aircraft has been over the station.
        begun_ =
            start_.kind != model::DrillKind::StationPassage || s.distance <= Limits.stationRadius;
        if (!begun_) return;
    }
    if (!model::FliesOutbound(start_.kind) && s.distance <= Limits.stationRadius) {
        done_ = true;
        // Over the station the needle follows no more: the course's stretch ends here, not
        // at the end of the flight, for what reads the course's judgement as it goes.
        TakeCourse(s);
        return;
    }

    TakeCourse(s);
    const double course = start_.course;

    // The same first stretch on the course as the Judge finds, to count the time on course
    // from its established pass and to know whether it began over the station.
    const char wanted = model::FliesOutbound(start_.kind) ? 'f' : 't';
    const double deviation = NeedleDeviation(deflection_);
    const bool onScale =
        NeedleLive(s.distance, s.radial, course) && std::fabs(deviation) < FullScale;
    const double error = model::AngleBetween(s.radial, start_.judgedRadial);
    if (!established_) {
        if (onScale && !onScale_) {
            fromStation_ = lastNear_;
            if (!cameIn_ && flag_ == wanted) {
                cameIn_ = true;
                cameInAt_.fullScalePass = s.pass;
                cameInAt_.diAtFullScale = DiReading(s.heading);
                cameInAt_.angle = AngleBetween(cameInAt_.diAtFullScale, start_.course);
                cameInFromStation_ = lastNear_;
            }
            // The side it came in from; after the first capture, a swing back in from the far
            // side does not change it.
            if (!captured_) side_ = error < 0 ? -1 : 1;
        }
        const bool close =
            onScale && flag_ == wanted && std::fabs(deviation) <= Limits.establishedWithin;
        if (!close) {
            runOpen_ = false;
        } else {
            if (!runOpen_) runStart_ = s.pass;
            runOpen_ = true;
            captured_ = true;
            if (s.pass - runStart_ + 1 >= establishedPasses_) {
                established_ = true;
                establishedFromStation_ = cameInFromStation_ || fromStation_;
                counted_ = within_ = s.pass - runStart_ + 1;
            }
        }
    } else if (s.distance > Limits.nearStation) {
        ++counted_;
        within_ += std::fabs(error) <= tolerance_;
        ++heldPasses_;
        correctionSum_ += model::AngleBetween(DiReading(s.heading), start_.course);
        speedSum_ += s.speed;
    }
    // From the first capture until established, whatever the needle shows: how far past the
    // course the aircraft swung, on the side away from the one it came in from.
    if (captured_ && !established_ && s.distance > Limits.nearStation)
        overshoot_ = std::max(overshoot_, -side_ * error);
    onScale_ = onScale;
    lastNear_ = s.distance <= Limits.nearStation;
}

const Intercept* DrillJudge::DrillIntercept(const Judge& judge) const {
    const char wanted = model::FliesOutbound(start_.kind) ? 'f' : 't';
    for (const Intercept& i : judge.intercepts())
        if (i.flag == wanted && i.establishedPass == runStart_ && established_) return &i;
    return nullptr;
}

Judge DrillJudge::CourseJudgement() const {
    Judge judge = judge_;
    judge.Finish();
    if (const Intercept* i = DrillIntercept(judge)) {
        Intercept& drill = judge.intercepts_[size_t(i - judge.intercepts_.data())];
        drill.overshoot = overshoot_;
        // A swing past full scale on the far side ends a stretch on the course, and the one in
        // which it was established began on the way back: the intercept began before it.
        if (cameIn_ && cameInAt_.fullScalePass < drill.fullScalePass) {
            drill.fullScalePass = cameInAt_.fullScalePass;
            drill.diAtFullScale = cameInAt_.diAtFullScale;
            drill.angle = cameInAt_.angle;
        }
    }
    return judge;
}

DrillVerdict DrillJudge::Verdict() const {
    DrillVerdict v{};
    v.kind = start_.kind;
    v.reversals = reversals_.count();
    for (const Reversal& r : reversals_.reversals())
        v.reversalSeconds.push_back(r.pass / passRate_);
    v.tolerance = tolerance_;
    v.wind = wind_;
    if (hold_ || arc_) {
        v.results = hold_ ? hold_->Criteria() : arc_->Criteria();
        v.passed = true;
        for (const CriterionResult& r : v.results) v.passed = v.passed && r.passed;
        if (hold_) {
            const HoldFigures f = hold_->Figures();
            const double outbound = start_.course + 180;
            const auto needed = [&](double course, double speed) {
                return model::CorrectionAngle(wind_, course, speed > 0 ? speed : start_.speed);
            };
            v.established = f.inboundFlown;
            v.correctionHeld = f.inboundHeld;
            v.correctionNeeded = needed(start_.course, f.inboundSpeed);
            v.outboundHeld = f.outboundHeld;
            v.outboundNeeded = model::OutboundCorrection * needed(outbound, f.outboundSpeed);
            v.hold = f;
        } else {
            // On the last radial inbound, as the course's judgement finds it established.
            const ArcFigures& f = arc_->Figures();
            v.established = f.captured;
            v.correctionHeld = arcHeld_ ? arcCorrection_ / double(arcHeld_) : 0;
            v.correctionNeeded = model::CorrectionAngle(
                wind_, start_.course, arcHeld_ ? arcSpeed_ / double(arcHeld_) : start_.speed);
            v.arc = f;
        }
        return v;
    }
    const Judge judge = CourseJudgement();
    const Intercept* intercept = DrillIntercept(judge);
    v.established = intercept != nullptr;
    const double established = intercept ? double(intercept->establishedPass) / passRate_ : 0;
    const double share = counted_ ? double(within_) / double(counted_) : 0;
    // Out of the station onto the course is the passage's own way in, not an intercept.
    const bool angleJudged =
        !intercept || !establishedFromStation_ || start_.kind != model::DrillKind::StationPassage;
    const int angle = intercept ? intercept->angle : 0;
    v.results.resize(InterceptCriterionCount);
    v.results[0] = {Criterion::Established, true,
                    intercept && established <= Limits.timeLimitSeconds, established, 0};
    v.results[1] = {Criterion::InterceptAngle, angleJudged,
                    intercept && (!angleJudged ||
                                  (angle >= Limits.interceptMin && angle <= Limits.interceptMax)),
                    double(angle), 0};
    v.results[2] = {Criterion::Overshoot, true, intercept && overshoot_ <= tolerance_, overshoot_,
                    0};
    const double tracked = double(counted_) / passRate_;
    v.results[3] = {Criterion::OnCourse, true,
                    intercept && tracked >= Limits.shortestTrackSeconds &&
                        share >= Limits.onCourseShare,
                    share, tracked};
    v.passed = true;
    for (const CriterionResult& r : v.results) v.passed = v.passed && r.passed;
    // Averaged over the time on course after it was found established; before it, at the
    // start's speed.
    const double held = double(heldPasses_);
    v.correctionHeld = heldPasses_ ? correctionSum_ / held : 0;
    v.correctionNeeded =
        model::CorrectionAngle(wind_, start_.course, heldPasses_ ? speedSum_ / held : start_.speed);
    return v;
}

} // namespace judging
