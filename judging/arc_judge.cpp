/*
 * Turns a stream of samples into one running set of figures, from which both the pass or fail
 * results and the live progress are read. Take moves through latched stages: joining the arc,
 * flying it until the last radial is near, then tracking that radial inbound. The flags for these
 * stages are set once and not cleared, so samples must come in flight order and a later one can't
 * undo a stage. Criteria and Progress only read the figures, so they can be called part way
 * through a flight.
 */
#include "judging/arc_judge.h"

#include "judging/arc_kind.h"
#include "judging/drill_progress.h"
#include "judging/instruments.h"
#include "model/dme_arc.h"

#include <algorithm>
#include <cmath>

namespace judging {

ArcJudge::ArcJudge(const model::DrillStart& start, double passRate)
    : start_(start), passRate_(passRate) {
    f_.turns = start.turns < 0 ? -1 : 1;
    f_.radius = start.arcTenths * model::MapUnitsPerDmeTenth;
    f_.span = int(std::lround(model::ArcProgress(start.arcFrom, f_.turns, start.judgedRadial)));
    // The end of the arc is tested against the span, so it has to be positive: -30 becomes 330,
    // and 0 becomes a full 360.
    if (f_.span <= 0) f_.span += 360;
    f_.lastRadial = start.judgedRadial;
}

void ArcJudge::Take(const DrillSample& s) {
    lastPass_ = s.pass;
    if (f_.inbound) return;
    const double along = model::ArcProgress(start_.arcFrom, f_.turns, s.radial);
    lastProgress_ = along;
    // The distance itself, not the readout, whose rounding would add half a tenth.
    const bool inBand = std::fabs(s.distance - f_.radius) <= Limits.arcBandMapUnits;
    const auto [x, y] = model::PointOnRadial(s.radial, s.distance);
    // The arc ends FullScale degrees short of the last radial, so the turn inbound isn't held
    // against the band.
    const bool toLastRadial = along >= f_.span - FullScale;

    // This runs before the joining test, so the swing past the distance counts both before the arc
    // is joined and until the turn onto it is done.
    if (!turnedOn_) f_.past = std::max(f_.past, s.distance - f_.radius);
    if (!f_.onArc) {
        // On it: within the band, heading along it rather than across.
        const double along_heading = s.radial + 90 * f_.turns, compass = s.heading + 180;
        // On radial 090 clockwise the way along is 180, so 135 to 225 joins; flying straight out
        // through the band is 90 degrees off and doesn't.
        if (inBand && std::fabs(model::AngleBetween(compass, along_heading)) <= 45 &&
            !toLastRadial) {
            f_.onArc = true;
            f_.onArcPass = s.pass;
            f_.onArcX = x;
            f_.onArcY = y;
            f_.closest = f_.furthest = s.distance;
            turnedOn_ = false;
            onAt_ = along;
        }
        if (!f_.onArc) return;
    }
    // Joined 4 degrees along, the turn counts as done at 14.
    if (!turnedOn_ && along >= onAt_ + 10) turnedOn_ = true;
    if (!f_.arcEnded) {
        // The pass that ends the arc is left out of the band share and falls through to be judged
        // on the last radial.
        if (toLastRadial) {
            f_.arcEnded = true;
            f_.arcEndPass = s.pass;
            f_.arcEndX = x;
            f_.arcEndY = y;
        } else {
            ++f_.arcPasses;
            f_.arcInBand += inBand;
            f_.closest = std::min(f_.closest, s.distance);
            f_.furthest = std::max(f_.furthest, s.distance);
            return;
        }
    }
    // The last radial inbound.
    if (s.distance <= Limits.nearStation) {
        f_.inbound = true; // captured or not, the task ends here
        return;
    }
    const double error = model::AngleBetween(s.radial, start_.judgedRadial);
    // Multiplying by the turn gives past the radial the same sign both ways round.
    f_.overshoot = std::max(f_.overshoot, f_.turns * error);
    const bool within = std::fabs(error) <= Limits.radialTolerance;
    // Once captured, a stray outside the tolerance lowers the share rather than stopping the
    // count.
    f_.captured = f_.captured || within;
    if (f_.captured) {
        ++f_.finalPasses;
        f_.finalWithin += within;
    }
}

std::vector<CriterionResult> ArcJudge::Criteria() const {
    // This is 0 when the arc was never joined, so the results below test onArc as well.
    const double onAfter = double(f_.onArcPass) / passRate_;
    const double band = f_.arcPasses ? double(f_.arcInBand) / double(f_.arcPasses) : 0;
    const double final = f_.finalPasses ? double(f_.finalWithin) / double(f_.finalPasses) : 0;
    return {
        {&criteria::OnArc, true, f_.onArc && onAfter <= Limits.timeLimitSeconds, onAfter, 0},
        {&criteria::ArcTurnOn, true, f_.onArc && f_.past <= Limits.arcPastMapUnits,
         std::max(0.0, f_.past), 0},
        {&criteria::ArcBand, true, f_.arcEnded && band >= Limits.arcShare, band,
         double(f_.arcPasses) / passRate_},
        {&criteria::FinalOvershoot, true,
         f_.arcEnded && f_.captured && f_.overshoot <= Limits.radialTolerance,
         std::max(0.0, f_.overshoot), 0},
        {&criteria::FinalCourse, true, f_.inbound && f_.captured && final >= Limits.onCourseShare,
         final, double(f_.finalPasses) / passRate_},
    };
}

ArcProgress ArcJudge::Progress() const {
    using Stage = ArcProgress::Stage;
    ArcProgress p;
    if (!f_.onArc) {
        const TimeLeft left = TimeLeftAfter(lastPass_, passRate_, Limits.timeLimitSeconds);
        p.stage = left.outOfTime ? Stage::OutOfTime : Stage::ToTheArc;
        p.secondsLeft = left.secondsLeft;
        p.timeLimit = left.timeLimit;
        return p;
    }
    p.percent = f_.arcPasses ? uint32_t(f_.arcInBand * 100 / f_.arcPasses) : 100;
    p.percentNeeded = uint32_t(std::lround(Limits.arcShare * 100));
    if (!f_.arcEnded) {
        p.stage = Stage::OnTheArc;
        // The stage ends before the radial itself, so this count stops short of 0.
        p.degreesToGo = uint32_t(std::clamp(f_.span - lastProgress_, 0.0, 360.0));
        return p;
    }
    p.onCoursePercent = f_.finalPasses ? uint32_t(f_.finalWithin * 100 / f_.finalPasses) : 0;
    p.onCourseNeeded = uint32_t(std::lround(Limits.onCourseShare * 100));
    // Down to 0.2 on the DME every criterion has its figure.
    p.stage = f_.inbound ? Stage::Complete : Stage::FinalRadial;
    return p;
}

} // namespace judging
