/*
 * Samples of the flight come in one at a time and are folded into one set of figures, from which
 * the verdict and the running progress are worked out on demand. Flags latch as the approach goes
 * by and gate what is measured: the final counts from the FAF, the missed approach from the MAP.
 * Samples must come in pass order, since the track, the times and the ranges are taken against
 * earlier ones. Criteria and Progress only read the figures, so they can be asked for at any point
 * in the flight.
 */
#include "judging/approach_judge.h"

#include "judging/instruments.h"
#include "model/round.h"
#include "platform/math/trig.h"

#include <algorithm>
#include <cmath>

namespace judging {

ApproachJudge::ApproachJudge(const model::Approach& approach, bool ndb, double passRate)
    : a_(approach), fullScale_(ndb ? &criteria::BearingFullScale : &criteria::RadialFullScale),
      passRate_(passRate) {
    // The limits go into the figures as well, because the verdict's texts read them from there.
    f_.tolerance = ndb ? Limits.bearingTolerance : Limits.radialTolerance;
    f_.fullScale = ndb ? Limits.bearingFullScale : FullScale;
    // At distance 1 the point is a unit vector from the station, so its dot product with a
    // position is the distance out along the final course: positive before the station, 0 abeam
    // it, negative past it.
    const model::MapPoint out = model::PointOnRadial(model::FinalRadial(approach), 1);
    alongX_ = out.x;
    alongY_ = out.y;
}

void ApproachJudge::Take(const DrillSample& s) {
    // From here on the figures are frozen, lastPass_ with them, so nothing flown afterwards
    // changes the verdict.
    if (f_.complete || f_.ground) return;
    lastPass_ = s.pass;
    const double shown = model::Round(s.altitude);
    // The track over the ground since the pass before; the heading's at the first.
    const double dx = s.x - lastX_, dy = s.y - lastY_;
    // y grows southward, hence -dy for north: a move of (5, 0) gives 90, and (-5, 0) gives -90 +
    // 360 = 270. Without a move there is no direction to take, and the heading stands in.
    double track = CompassOf(s.heading);
    if (any_ && (dx != 0 || dy != 0))
        track = std::fmod(platform::math::Atan2(dx, -dy) * model::DegreesPerRadian + 360, 360);
    // Seeded from the first sample, or the minimum would stay at its initial 0.
    if (!any_) f_.lowestBefore = shown;
    any_ = true;
    lastX_ = s.x;
    lastY_ = s.y;

    const double off = std::fabs(model::AngleBetween(s.radial, model::FinalRadial(a_)));
    // Close to the station a small sideways step swings the radial by many degrees, so course
    // errors there are left out.
    const bool judged = s.distance > Limits.nearStation;
    const bool inbound = StationAhead(s.radial, s.heading);
    // 200 units make a mile, so 20 make a tenth: 1000 units read as 50, which is 5.0 DME.
    const int64_t tenths = model::RoundToInt(s.distance / 20); // as the DME reads it
    inboundSeen_ = inboundSeen_ || (inbound && judged);

    if (!f_.fafCrossed) {
        f_.lowestBefore = std::min(f_.lowestBefore, shown);
        if (!f_.joined && inbound && judged && off <= Limits.establishedWithin) {
            f_.joined = true;
            f_.joinedPass = s.pass;
            f_.joinedX = s.x;
            f_.joinedY = s.y;
            f_.lowBefore = f_.highBefore = shown;
        }
        if (f_.joined) {
            if (judged) f_.courseBefore = std::max(f_.courseBefore, off);
            f_.lowBefore = std::min(f_.lowBefore, shown);
            f_.highBefore = std::max(f_.highBefore, shown);
        }
        // beyondFaf keeps a turn inbound made inside the FAF from counting as crossing it. Having
        // joined is not required here; Criteria compares the two passes instead.
        if (f_.beyondFaf && inbound && judged && off <= f_.fullScale && tenths <= a_.fafTenths) {
            f_.fafCrossed = true;
            f_.fafPass = s.pass;
            f_.fafX = s.x;
            f_.fafY = s.y;
            f_.lowestAfter = shown;
        }
        f_.beyondFaf = f_.beyondFaf || tenths > a_.fafTenths;
    }
    if (f_.fafCrossed && !f_.mapReached) {
        // With the outbound step at (1, 0), x = 40 gives 40 and is still on final, while x = -2
        // gives -2 and is the MAP.
        if (s.x * alongX_ + s.y * alongY_ <= 0) {
            f_.mapReached = true;
            f_.mapPass = s.pass;
            f_.mapX = s.x;
            f_.mapY = s.y;
        } else {
            if (judged) {
                ++f_.finalPasses;
                f_.finalWithin += off <= f_.tolerance;
                f_.courseFinal = std::max(f_.courseFinal, off);
            }
            if (!f_.levelAtMda && s.verticalSpeed < 0) {
                ++f_.descentPasses;
                f_.descentSum += s.verticalSpeed;
            }
            // Also true below the MDA; how far below is left to lowestAfter.
            if (!f_.downToMda && shown <= a_.mda + Limits.mdaBandFeet) {
                f_.downToMda = true;
                f_.mdaPass = s.pass;
            }
            // Levelled in the band (or climbing): from then on it is flown at the MDA.
            if (f_.levelAtMda) {
                f_.highestAtMda = std::max(f_.highestAtMda, shown);
            } else if (f_.downToMda && s.verticalSpeed >= 0 &&
                       shown <= a_.mda + Limits.mdaBandFeet) {
                f_.levelAtMda = true;
                f_.highestAtMda = shown;
            }
        }
    }
    // Covers both sides of the FAF. The angle is signed, so corrections left and right cancel in
    // the sum.
    if (f_.joined && !f_.mapReached && judged) {
        ++f_.heldPasses;
        f_.heldSum += model::AngleBetween(DiReading(s.heading), a_.finalCourse);
        f_.speedSum += s.speed;
    }
    // Runs on past the MAP, so sinking below the MDA in the missed approach counts too.
    if (f_.fafCrossed) f_.lowestAfter = std::min(f_.lowestAfter, shown);

    if (f_.mapReached) {
        const double since = double(s.pass - f_.mapPass) / passRate_;
        // A start after the time limit is still recorded, and Criteria then fails it on its time;
        // missedDue keeps how things stood on the first pass beyond the limit.
        if (!f_.missedBegun) {
            if (s.verticalSpeed > 0 &&
                std::fabs(model::AngleBetween(track, a_.finalCourse)) <= Limits.missedTolerance) {
                f_.missedBegun = true;
                f_.missedPass = s.pass;
            } else if (!f_.missedDue && since > Limits.missedSeconds) {
                f_.missedDue = true;
                f_.verticalSpeedDue = s.verticalSpeed;
                f_.trackDue = track;
            }
        }
        // Out on the missed approach, past the station and clear of its circle.
        if (judged && s.x * alongX_ + s.y * alongY_ < 0) {
            f_.missedJudged = true;
            // Past the station an aircraft on course is on the radial equal to the final course,
            // no longer on FinalRadial.
            f_.courseMissed =
                std::max(f_.courseMissed, std::fabs(model::AngleBetween(s.radial, a_.finalCourse)));
        }
        // Leaving the altitude again does not restart the time; it only widens the range, which
        // Criteria then judges.
        if (f_.levelReached) {
            f_.levelLow = std::min(f_.levelLow, shown);
            f_.levelHigh = std::max(f_.levelHigh, shown);
        } else if (s.verticalSpeed <= 0 &&
                   std::fabs(shown - a_.missedAltitude) <= Limits.altitudeWithin) {
            f_.levelReached = true;
            f_.levelPass = s.pass;
            f_.levelLow = f_.levelHigh = shown;
        }
        if (f_.levelReached && double(s.pass - f_.levelPass) >= Limits.levelSeconds * passRate_) {
            f_.complete = true;
            f_.completePass = s.pass;
            f_.verticalSpeedAtEnd = s.verticalSpeed;
        }
    }
    // The field is at 0 ft: the drill ends there, failed.
    if (s.altitude <= 0) {
        f_.ground = true;
        f_.groundPass = s.pass;
    }
}

// Results come in the order of VorApproachCriteria and NdbApproachCriteria. An event that has not
// come fails the criteria resting on it.
std::vector<CriterionResult> ApproachJudge::Criteria() const {
    const auto& L = Limits;
    const double seconds = passRate_;
    // Strictly before: joining on the very pass that crosses the FAF does not count.
    const bool joinedBefore = f_.joined && f_.fafCrossed && f_.joinedPass < f_.fafPass;
    // The larger departure on either side: for 1200 ft, a range of 1130 to 1240 gives max(70, 40)
    // = 70.
    const double fafOff = std::max(std::fabs(f_.lowBefore - a_.fafAltitude),
                                   std::fabs(f_.highBefore - a_.fafAltitude));
    const double below = std::max(0.0, a_.fafAltitude - f_.lowestBefore);
    const double share = f_.finalPasses ? double(f_.finalWithin) / double(f_.finalPasses) : 0;
    const double lowest = f_.lowestAfter - a_.mda, highest = f_.highestAtMda - a_.mda;
    // The passes are unsigned and 0 until their event comes, so this difference and missedAfter
    // mean something only under the flags that guard their use below.
    const double toMap = double(f_.mapPass - f_.mdaPass) / seconds;
    const double missedAfter = double(f_.missedPass - f_.mapPass) / seconds;
    const double levelOff = std::max(std::fabs(f_.levelLow - a_.missedAltitude),
                                     std::fabs(f_.levelHigh - a_.missedAltitude));
    const bool atMdaBefore = f_.mapReached && f_.downToMda;
    // Without a judged pass courseFinal is still 0 and would pass as perfect.
    const bool final = f_.mapReached && f_.finalPasses;
    using namespace criteria;
    return {
        {&CourseBeforeFaf, true, joinedBefore && f_.courseBefore <= f_.tolerance, f_.courseBefore,
         0},
        {&FafAltitude, true, joinedBefore && fafOff <= L.altitudeWithin, joinedBefore ? fafOff : 0,
         0},
        {&BelowBeforeFaf, true, f_.fafCrossed && below <= L.earlyDescentFeet, below, 0},
        {&CourseFromFaf, true, final && share >= L.onCourseShare, share,
         double(f_.finalPasses) / seconds},
        {fullScale_, true, final && f_.courseFinal <= f_.fullScale, f_.courseFinal, 0},
        {&Mda, true, f_.mapReached && lowest >= 0 && (!f_.levelAtMda || highest <= L.mdaBandFeet),
         f_.fafCrossed ? lowest : 0, 0, f_.levelAtMda ? highest : 0},
        {&MdaBeforeMap, true, atMdaBefore, atMdaBefore ? toMap : 0, 0},
        {&MissedBegun, true, f_.missedBegun && missedAfter <= L.missedSeconds,
         f_.missedBegun ? missedAfter : 0, 0},
        {&MissedCourse, true,
         f_.complete && f_.missedJudged && f_.courseMissed <= L.missedTolerance, f_.courseMissed,
         0},
        {&MissedLevel, true,
         f_.complete && f_.verticalSpeedAtEnd == 0 && levelOff <= L.altitudeWithin,
         f_.levelReached ? levelOff : 0, 0},
    };
}

// The stages are tried from the last to the first, since earlier flags stay set; the ground
// outranks them all.
ApproachProgress ApproachJudge::Progress() const {
    using Stage = ApproachProgress::Stage;
    ApproachProgress p;
    // Cuts the fraction off: 59 passes at 20 a second are 2 seconds.
    const auto whole = [&](uint64_t passes) { return uint32_t(double(passes) / passRate_); };
    if (f_.ground) {
        p.stage = Stage::Ground;
    } else if (f_.complete) {
        p.stage = Stage::Complete;
    } else if (f_.mapReached) {
        p.stage = Stage::Missed;
        p.level = f_.levelReached;
        p.seconds = f_.levelReached ? whole(lastPass_ - f_.levelPass) : 0;
        p.secondsNeeded = uint32_t(Limits.levelSeconds);
    } else if (f_.fafCrossed) {
        p.stage = Stage::Final;
        p.seconds = whole(lastPass_ - f_.fafPass);
        // Integer division rounds down, 179 of 200 giving 89, so the display never shows a share
        // not yet reached.
        p.onCoursePercent = f_.finalPasses ? uint32_t(f_.finalWithin * 100 / f_.finalPasses) : 100;
        p.onCourseNeeded = uint32_t(std::lround(Limits.onCourseShare * 100));
        p.atMda = f_.downToMda;
    } else if (f_.joined) {
        p.stage = Stage::Joined;
    } else if (a_.entry == model::ApproachEntry::FullProcedure && !inboundSeen_) {
        p.stage = Stage::Outbound;
    }
    return p;
}

} // namespace judging
