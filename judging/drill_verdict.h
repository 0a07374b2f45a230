#pragma once
// The verdict on a drill: its flight judged pass by pass against checkride tolerances. For an
// intercept, the intercept itself (established, intercept angle, overshoot) is measured by
// Judge (judgement.h), on the needle of a VOR set to the drill's course; this adds the time on
// course within the checkride's tolerance, and which intercept is the drill's. A hold and an
// arc have judges of their own (hold_judge.h, arc_judge.h).

#include "judging/arc_judge.h"
#include "judging/drill_criteria.h"
#include "judging/drill_progress.h"
#include "judging/hold_judge.h"
#include "judging/instruments.h"
#include "judging/judgement.h"
#include "judging/reversals.h"
#include "model/drill.h"
#include "model/wind.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace judging {

struct DrillVerdict {
    model::DrillKind kind;
    bool passed;
    bool established; // intercepts: on the course at all, in time or not
    double tolerance; // the course error overshoot and time on course allow
    // In the order they are told: an intercept's four (Criterion's first four), a hold's or an
    // arc's own.
    std::vector<CriterionResult> results;
    // The wind it was flown in, and once established the wind correction held (the DI
    // against the course, on average) and the one the wind needs at the airspeed flown:
    // degrees, positive to the right; needed NaN when no heading holds the course. A hold's
    // are of its inbound legs, with its outbound legs' beside them (needed:
    // model::OutboundCorrection times the outbound course's); an arc's of its last radial inbound.
    model::Wind wind;
    double correctionHeld, correctionNeeded;
    double outboundHeld = 0, outboundNeeded = NAN;
    // What a hold's or an arc's verdict is worked out from.
    std::optional<HoldFigures> hold;
    std::optional<ArcFigures> arc;
    // The reversals on the drill's course (reversals.h), counted, not graded: how many, and
    // the times of those kept, seconds from the start.
    uint64_t reversals = 0;
    std::vector<double> reversalSeconds;

    // The result of a criterion; null when this verdict has none.
    const CriterionResult* Result(Criterion c) const {
        for (const CriterionResult& r : results)
            if (r.criterion == c) return &r;
        return nullptr;
    }
};

class DrillJudge {
  public:
    // passRate: passes a second the flight was flown at, for every time limit; wind: the wind
    // it is flown in, for the correction it needs.
    DrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind = {});
    void Take(const DrillSample& s);
    DrillVerdict Verdict() const;
    // The intercepts of the drill's course as the verdict judges them: those of the part of the
    // flight the drill judges, on the needle of a VOR set to the course, the flight ended. The
    // drill's own intercept carries the verdict's overshoot, measured across a swing past full
    // scale.
    Judge CourseJudgement() const;
    // The same judgement as it stands after the passes taken so far, its stretch under way
    // still open.
    const Judge& LiveCourseJudgement() const { return judge_; }
    // Where the drill stands after the passes taken so far (drill_progress.cpp); cheap.
    DrillProgress Progress() const;
    // The reversals on the drill's course so far.
    const ReversalCounter& Reversals() const { return reversals_; }

  private:
    // The intercept of a finished judgement that the verdict is on: the first established on
    // the course in the drill's direction; null when there is none.
    const Intercept* DrillIntercept(const Judge& judge) const;

    // The needle of a VOR set to the drill's course, to the course's judgement.
    void TakeCourse(const DrillSample& s);

    model::DrillStart start_;
    model::Wind wind_;
    std::optional<HoldJudge> hold_;
    std::optional<ArcJudge> arc_;
    double passRate_, tolerance_;
    uint64_t establishedPasses_;
    uint64_t lastPass_ = 0; // the pass last taken
    Judge judge_;
    ReversalCounter reversals_;
    // The needle of a VOR set to the drill's course, as the VOR works it out.
    double deflection_ = 0;
    char flag_ = 'f';
    bool begun_ = false; // station passage: judged once over the station
    bool done_ = false;  // inbound: at the station the task is flown
    // The first time on the course, followed as the Judge follows it.
    bool onScale_ = false, fromStation_ = false, lastNear_ = false, runOpen_ = false;
    bool established_ = false, establishedFromStation_ = false;
    uint64_t runStart_ = 0, counted_ = 0, within_ = 0;
    // As the needle first came off full scale in the drill's window: the intercept the verdict
    // judges, whatever swings past full scale follow before it is established.
    bool cameIn_ = false, cameInFromStation_ = false;
    Intercept cameInAt_;
    // From the first capture (the needle within establishedWithin): the swing past the course.
    bool captured_ = false;
    double side_ = 1, overshoot_ = 0;
    // Over the time on course: the DI against the course, and the airspeed.
    uint64_t heldPasses_ = 0;
    double correctionSum_ = 0, speedSum_ = 0;
    // An arc's the same, down its last radial.
    uint64_t arcHeld_ = 0;
    double arcCorrection_ = 0, arcSpeed_ = 0;
};

} // namespace judging
