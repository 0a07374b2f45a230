/*
 * Judges a holding pattern pass by pass: the first station passage, the entry, then circuits from
 * one passage to the next. Take works out heading and position, lets Crossed handle a passage, and
 * otherwise advances the entry or the current leg. Totals gather in f_, while circuit_ and the leg
 * counters describe only the circuit under way. Figures adds that unfinished circuit to a copy,
 * Criteria grades the figures, and Progress reads the live state. Passes must arrive in flight
 * order, because turns and straight flight are found by comparing each with the one before.
 */
#include "judging/hold_judge.h"

#include "judging/drill_progress.h"
#include "judging/hold_kind.h"
#include "judging/instruments.h"

#include <algorithm>
#include <cmath>

namespace judging {

namespace {

// A circuit's first few hundred are kept for the debrief's table; the rest are counted.
constexpr size_t MostCircuitsKept = 1000;

int Sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

} // namespace

HoldJudge::HoldJudge(const model::DrillStart& start, double passRate, const model::Wind& wind)
    : start_(start), wind_(wind), passRate_(passRate),
      outbound_(int(std::lround(std::fmod(start.course + 180.0, 360.0)))) {
    // From here turns is exactly 1 for right turns or -1 for left, so multiplying by it turns a
    // clockwise sign into "the hold's own way" and lets the same code judge both patterns.
    f_.turns = start.turns < 0 ? -1 : 1;
}

// across: f_.acrossOut, where the turn back began.
void HoldJudge::RecogniseEntry(double compass) {
    const double across = f_.acrossOut;
    f_.entryFlown = true;
    // Past the perpendicular heading, clockwise or not: a right turn or a left one.
    f_.turnBack = Sign(model::AngleBetween(compass, outbound_)) * f_.turns;
    // The heading out against the outbound course, toward the holding side, the wind correction
    // an outbound leg needs taken off.
    const double speed = outPasses_ ? outSpeed_ / double(outPasses_) : start_.speed;
    double correction = model::CorrectionAngle(wind_, outbound_, speed);
    // No heading holds the course in such a wind, so no correction is taken off; NaN would
    // otherwise make the comparison with the teardrop limit false every time.
    if (std::isnan(correction)) correction = 0;
    const double out = outPasses_ ? outSum_ / double(outPasses_) : 0;
    // With inbound course 060 and right turns, the outbound course is 240 and the holding side
    // lies to its left. In calm air a heading out of 210 gives out = -30 and so headingOut = 30,
    // positive toward the holding side.
    f_.headingOut = -f_.turns * (out - model::OutboundCorrection * correction);
    const double r = model::HoldTurnRadius;
    f_.entryKnown = true;
    // A turn back against the hold's direction means a parallel entry. The direction alone does
    // not settle it: the aircraft must also be on the fitting side, within one turn radius of
    // leeway, or the entry stays unknown and cannot pass.
    if (f_.turnBack < 0) {
        f_.entry = model::HoldEntry::Parallel;
        f_.entryKnown = across <= r; // back toward the holding side from the other one
    } else {
        f_.entry = f_.headingOut >= Limits.teardropFrom ? model::HoldEntry::Teardrop
                                                        : model::HoldEntry::Direct;
        f_.entryKnown = across >= -r; // out on the holding side
    }
}

void HoldJudge::StartCircuit(uint64_t pass) {
    // Only figures of a single circuit are cleared. The sums of held headings and speeds run on,
    // because Figures averages them over the whole hold.
    circuit_ = {};
    circuit_.fixPass = pass;
    leg_ = Leg::FixTurn;
    legCaptured_ = false;
    legPasses_ = legCounted_ = legWithin_ = 0;
}

void HoldJudge::Crossed(uint64_t pass) {
    wasOutward_ = outward_;
    if (!f_.overStation) {
        f_.overStation = true;
        f_.passagePass = pass;
        return;
    }
    // Zero stands for "entry not over yet". The second passage ends the entry even when no turn
    // back was recognised; entryFlown then stays false and the Entry criterion fails.
    if (!f_.entryEndPass) {
        f_.entryEndPass = pass;
        if (f_.entryFlown && f_.entry == model::HoldEntry::Direct) {
            // A direct entry is the first circuit: its turns and its side judged as a circuit's.
            f_.entryFixTurn = Sign(fixTurn_) * f_.turns;
            // The turn back counts as one turn; the turn at the fix adds another only if there was
            // one, since an aircraft already heading out at the passage leaves fixTurn_ at 0.
            f_.turnsFlown += 1 + unsigned(f_.entryFixTurn != 0);
            f_.turnsRight += unsigned(f_.entryFixTurn > 0) + unsigned(f_.turnBack > 0);
            // Excursions during a parallel or teardrop entry are dropped; only a direct entry's
            // count against the holding side.
            f_.stray = std::max(f_.stray, entryStray_);
        }
        StartCircuit(pass);
        return;
    }
    // A circuit complete: its inbound leg timed from wings level, and its course counted.
    circuit_.endPass = pass;
    // A circuit that never came to wings level inbound has no start time, so its leg counts as 0
    // seconds.
    const double leg =
        double(pass - (circuit_.inboundPass ? circuit_.inboundPass : pass)) / passRate_;
    // The first circuit sets both extremes, as the initial values are not leg times.
    f_.shortestLeg = f_.circuitsFlown ? std::min(f_.shortestLeg, leg) : leg;
    f_.longestLeg = f_.circuitsFlown ? std::max(f_.longestLeg, leg) : leg;
    ++f_.circuitsFlown;
    // The share is counted from where the leg first came within tolerance: captured after 200 of
    // 600 passes, it is judged on the other 400. A leg never captured counts in full with none
    // within.
    circuit_.coursePasses = legCaptured_ ? legCounted_ : legPasses_;
    circuit_.courseWithin = legCaptured_ ? legWithin_ : 0;
    const double share = circuit_.CourseShare();
    if (!f_.inboundLegs || share < f_.lowestCourseShare) {
        f_.lowestCourseShare = share;
        f_.lowestCourseSeconds = double(circuit_.coursePasses) / passRate_;
    }
    ++f_.inboundLegs;
    f_.inboundLegsOnCourse += share >= Limits.onCourseShare;
    if (f_.circuits.size() < MostCircuitsKept) f_.circuits.push_back(circuit_);
    StartCircuit(pass);
}

void HoldJudge::Take(const DrillSample& s) {
    lastPass_ = s.pass;
    const double compass = CompassOf(s.heading);
    // Wings level is inferred from a heading that changed by less than 0.01 degrees since the last
    // pass; the first pass has nothing to compare with and is not straight.
    const bool straight = any_ && std::fabs(model::AngleBetween(compass, lastCompass_)) < 0.01;
    const model::MapPoint here = model::PointOnRadial(s.radial, s.distance);
    const model::HoldOffset at = model::OffsetInHold(start_.judgedRadial, f_.turns, here.x, here.y);
    const double offOutbound = model::AngleBetween(compass, outbound_);
    // The local wasOutward is the state one pass ago and shows the moment of change; the member
    // wasOutward_ tells whether the aircraft has headed out since the passage.
    const bool wasOutward = outward_;
    const double turnedBy = any_ ? model::AngleBetween(compass, lastCompass_) : 0;
    if (!any_) outward_ = std::fabs(offOutbound) < 90;
    // Between 80 and 100 degrees off the outbound course the last state stands, so a heading
    // wavering from 88 to 92 does not register as several turns.
    if (std::fabs(offOutbound) < 80) outward_ = true;
    if (std::fabs(offOutbound) > 100) outward_ = false;
    any_ = true;
    lastCompass_ = compass;

    // The fix crossed: a station passage, at its closest approach.
    if (passage_.Take(s.pass, s.heading, s.distance, s.radial)) {
        const StationPassage& p = passage_.latest();
        // Read before Crossed, which sets overStation.
        const bool first = !f_.overStation;
        Crossed(p.closestPass);
        if (first) {
            // Already within 45 degrees of the outbound course, there is no turn at the fix.
            fixTurnOut_ = std::fabs(model::AngleBetween(CompassOf(p.heading), outbound_)) < 45;
            f_.diAtPassage = DiReading(p.heading);
            f_.passageX = p.x;
            f_.passageY = p.y;
            // Several entries can be due at once when the heading lies near a sector's edge, so
            // they are kept as a set of bits and Criteria accepts any of them.
            f_.entriesDue =
                model::EntriesDue(start_.course, f_.turns, f_.diAtPassage, Limits.sectorLeeway);
        }
        return;
    }
    if (!f_.overStation) return;

    if (!f_.entryEndPass) {
        // The entry: the turn from the fix until within 45 degrees of the outbound course, and
        // the side it flies on, for a direct entry; heading out, then the turn back toward the
        // inbound course.
        entryStray_ = std::max(entryStray_, -at.across);
        if (!fixTurnOut_) {
            // Signed steps are added up rather than comparing end headings, so a turn of more than
            // 180 degrees keeps its true direction.
            fixTurn_ += turnedBy;
            fixTurnOut_ = std::fabs(offOutbound) < 45;
        }
        // With the entry recognised, only the stray above is still followed until the next
        // passage.
        if (f_.entryFlown) return;
        if (outward_) {
            wasOutward_ = true;
            // Passes in a turn are left out, so acrossOut keeps the position of the last straight
            // pass.
            if (straight) {
                outSum_ += offOutbound;
                outSpeed_ += s.speed;
                ++outPasses_;
                f_.acrossOut = at.across; // where the turn back began
            }
        } else if (wasOutward && wasOutward_) {
            RecogniseEntry(compass);
        }
        return;
    }

    // A circuit.
    f_.stray = std::max(f_.stray, -at.across);
    // Positive when the heading is past the outbound course in the hold's direction. For inbound
    // 060 and right turns, the turn at the fix is caught near 161, 79 short of 240, hence the
    // minus sign below; the turn back is caught near 341, 101 beyond it, and needs none.
    const auto turned = [&]() { return Sign(offOutbound) * f_.turns; };
    switch (leg_) {
    case Leg::FixTurn:
        if (outward_ && !wasOutward) {
            // From the inbound heading round past the perpendicular: clockwise is right.
            circuit_.fixTurn = -turned();
            ++f_.turnsFlown;
            f_.turnsRight += circuit_.fixTurn > 0;
            leg_ = Leg::Outbound;
        }
        break;
    case Leg::Outbound:
        if (!outward_) {
            circuit_.endTurn = turned();
            ++f_.turnsFlown;
            f_.turnsRight += circuit_.endTurn > 0;
            leg_ = Leg::TurnInbound;
            break;
        }
        // Timing starts at the first straight pass once along has reached 0, so both a late
        // rollout and a rollout before that point delay it.
        if (straight && !circuit_.outboundPass && at.along >= 0) circuit_.outboundPass = s.pass;
        if (straight && circuit_.outboundPass) {
            // Overwritten on each straight pass, so it ends as the last one before the turn
            // inbound.
            circuit_.turnPass = s.pass;
            outboundHeldSum_ += offOutbound;
            outboundSpeedSum_ += s.speed;
            ++outboundHeldPasses_;
        }
        break;
    case Leg::TurnInbound:
        if (!straight) break;
        circuit_.inboundPass = s.pass;
        leg_ = Leg::Inbound;
        // The pass that ends the turn is also the first of the inbound leg and must be counted
        // there.
        [[fallthrough]];
    case Leg::Inbound:
        // Close to the station a small sideways distance is a large change of radial, so these
        // passes are not judged.
        if (s.distance > Limits.nearStation) {
            const double error = model::AngleBetween(s.radial, start_.judgedRadial);
            const bool within = std::fabs(error) <= Limits.radialTolerance;
            // Once captured, a leg stays captured: later passes outside the tolerance lower its
            // share instead of being ignored.
            legCaptured_ = legCaptured_ || within;
            ++legPasses_;
            if (legCaptured_) {
                ++legCounted_;
                legWithin_ += within;
                inboundHeldSum_ += model::AngleBetween(DiReading(s.heading), start_.course);
                inboundSpeedSum_ += s.speed;
                ++inboundHeldPasses_;
            }
        }
        break;
    }
}

HoldFigures HoldJudge::Figures() const {
    HoldFigures f = f_;
    // Appended to the copy only, so the list in f_ holds completed circuits and Progress can take
    // its last one as finished.
    if (f.entryEndPass && f.circuits.size() < MostCircuitsKept) {
        // The circuit under way, its inbound leg as far as it has come.
        HoldCircuit now = circuit_;
        now.coursePasses = legCaptured_ ? legCounted_ : legPasses_;
        now.courseWithin = legCaptured_ ? legWithin_ : 0;
        f.circuits.push_back(now);
    }
    f.inboundFlown = inboundHeldPasses_ > 0;
    // With no passes the mean is 0, which is also a valid heading correction; inboundFlown tells
    // the two apart for the inbound leg.
    const auto mean = [](double sum, uint64_t n) { return n ? sum / double(n) : 0; };
    f.inboundHeld = mean(inboundHeldSum_, inboundHeldPasses_);
    f.inboundSpeed = mean(inboundSpeedSum_, inboundHeldPasses_);
    f.outboundHeld = mean(outboundHeldSum_, outboundHeldPasses_);
    f.outboundSpeed = mean(outboundSpeedSum_, outboundHeldPasses_);
    return f;
}

std::vector<CriterionResult> HoldJudge::Criteria() const {
    return Criteria(Figures());
}

std::vector<CriterionResult> HoldJudge::Criteria(const HoldFigures& f) const {
    const double overAfter = double(f.passagePass) / passRate_;
    const bool entryRight =
        f.entryFlown && f.entryKnown && (f.entriesDue & model::EntryBit(f.entry));
    // Checking the shortest and longest legs is enough: when both lie in the window, so do those
    // between, including circuits no longer kept in the list.
    const bool legsRight = f.circuitsFlown > 0 &&
                           f.shortestLeg >= Limits.legSeconds - Limits.legWithinSeconds &&
                           f.longestLeg <= Limits.legSeconds + Limits.legWithinSeconds;
    const bool after = f.entryEndPass > 0;
    return {
        {&criteria::OverStation, true, f.overStation && overAfter <= Limits.timeLimitSeconds,
         overAfter, 0},
        {&criteria::Entry, true, entryRight, 0, 0},
        {&criteria::Circuits, true, f.circuitsFlown >= uint64_t(Limits.holdCircuits),
         double(f.circuitsFlown), 0},
        {&criteria::Turns, true, f.turnsFlown > 0 && f.turnsRight == f.turnsFlown,
         double(f.turnsRight), 0, double(f.turnsFlown)},
        {&criteria::HoldingSide, true, after && f.stray <= Limits.holdingSideMapUnits,
         std::max(0.0, f.stray), 0},
        {&criteria::InboundLegs, true, legsRight, f.shortestLeg, 0, f.longestLeg},
        {&criteria::InboundCourse, true,
         f.inboundLegs > 0 && f.inboundLegsOnCourse == f.inboundLegs, f.lowestCourseShare,
         f.lowestCourseSeconds},
    };
}

HoldProgress HoldJudge::Progress() const {
    HoldProgress p;
    if (!f_.overStation) {
        const TimeLeft left = TimeLeftAfter(lastPass_, passRate_, Limits.timeLimitSeconds);
        p.stage =
            left.outOfTime ? HoldProgress::Stage::OutOfTime : HoldProgress::Stage::ToTheStation;
        p.secondsLeft = left.secondsLeft;
        p.timeLimit = left.timeLimit;
        return p;
    }
    const auto whole = [&](double passes) { return uint32_t(passes / passRate_); };
    p.entriesDue = f_.entriesDue;
    p.diAtStation = f_.diAtPassage;
    // -1 means no entry flown yet and 3 one that could not be told; otherwise it is the entry's
    // own enum value.
    p.entryFlown = !f_.entryFlown ? -1 : f_.entryKnown ? int(f_.entry) : 3;
    if (!f_.entryEndPass) {
        p.stage = HoldProgress::Stage::Entry;
        p.seconds = whole(double(lastPass_ - f_.passagePass));
        return p;
    }
    p.circuitsNeeded = uint32_t(Limits.holdCircuits);
    p.circuit = uint32_t(std::min<uint64_t>(f_.circuitsFlown + 1, 999));
    p.stage = f_.circuitsFlown >= uint64_t(Limits.holdCircuits) ? HoldProgress::Stage::Complete
                                                                : HoldProgress::Stage::Holding;
    // 1 is the timed outbound leg, 2 the inbound leg and 0 everything else, including an outbound
    // leg whose timing has not begun.
    p.leg = leg_ == Leg::Outbound ? (circuit_.outboundPass ? 1 : 0) : leg_ == Leg::Inbound ? 2 : 0;
    p.seconds = p.leg == 1   ? whole(double(lastPass_ - circuit_.outboundPass))
                : p.leg == 2 ? whole(double(lastPass_ - circuit_.inboundPass))
                             : 0;
    if (f_.circuitsFlown) {
        const HoldCircuit& last = f_.circuits.empty() ? circuit_ : f_.circuits.back();
        p.lastInbound = last.inboundPass ? whole(double(last.endPass - last.inboundPass)) : 0;
        p.anyInbound = 1;
    }
    return p;
}

} // namespace judging
