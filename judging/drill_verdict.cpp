/*
 * Holds what the judges of the drill kinds share and picks the judge for a drill. A kind's judge
 * feeds its passes to TakeCourse, which drives the course judgement and the reversal counter, and
 * later hands its criteria to VerdictWith to be completed. DrillJudge gets its judge from the
 * kind's row and forwards to it.
 */
#include "judging/drill_verdict.h"

#include "judging/drill_kinds.h"

#include <cmath>

namespace judging {

KindJudge::KindJudge(const model::DrillStart& start, double passRate, const model::Wind& wind)
    : start_(start), wind_(wind), passRate_(passRate),
      judge_(JudgementRules{passRate, Limits.establishedWithin, Limits.establishedSeconds}),
      reversals_(ReversalRules{passRate}) {}

void KindJudge::TakeCourse(const DrillSample& s, bool courseFlown) {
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
    // The course judgement has already had this pass; only the reversal count skips the way to a
    // fix.
    if (!courseFlown) return;
    reversals_.Take(NeedleSample(s.pass, s.heading, s.distance, s.radial, start_.course,
                                 deflection_, s.x, s.y));
}

Judge KindJudge::CourseJudgement() const {
    // Finish is called on a copy, so a verdict can be asked for mid-flight while judge_ keeps its
    // open stretch.
    Judge judge = judge_;
    judge.Finish();
    return judge;
}

DrillVerdict KindJudge::VerdictWith(std::vector<CriterionResult> results) const {
    DrillVerdict v;
    v.kind = start_.kind;
    v.reversals = reversals_.count();
    for (const Reversal& r : reversals_.reversals())
        v.reversalSeconds.push_back(r.pass / passRate_);
    v.tolerance = KindOf(start_.kind).procedure.Tolerance();
    v.wind = wind_;
    v.results = std::move(results);
    v.passed = true;
    // One failed criterion fails the drill; an empty list passes.
    for (const CriterionResult& r : v.results) v.passed = v.passed && r.passed;
    return v;
}

DrillJudge::DrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind)
    : kind_(KindOf(start.kind).procedure.MakeJudge(start, passRate, wind)) {}

} // namespace judging
