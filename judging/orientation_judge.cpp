/*
 * Runs a series of rounds in which a position is marked on a map and graded against the aircraft's
 * true place, both measured from the station at the origin. Each round goes from marking to
 * revealing; then goingOn_ stands for one pass, during which Placing gives the next round's
 * position, and the following Take opens that round. Mark only stores a point, so pointer input
 * takes effect at the next Take, as keys do.
 */
#include "judging/orientation_judge.h"

#include "model/dme_arc.h"
#include "model/drill.h"
#include "platform/math/trig.h"

#include <algorithm>
#include <cmath>

namespace judging {

namespace {

constexpr int EnterCode = 13;
// The aircraft is shown beside the mark this long at least before a key or the pointer goes on,
// so that a key held or a second click does not skip it.
constexpr double RevealSeconds = 1;

// Negative values become 0 first, since they would wrap round as unsigned.
unsigned Whole(double v) {
    return unsigned(std::lround(std::max(0.0, v)));
}

} // namespace

unsigned MarkGrade::RadialTenths() const {
    return Whole(radialError * 10);
}

// Ten tenths make one DME unit, so an error worth 15 tenths in map units gives 150. The sign is
// dropped here.
unsigned MarkGrade::DistanceHundredths() const {
    return Whole(std::fabs(distanceError) / (10 * model::MapUnitsPerDmeTenth) * 100);
}

MarkGrade GradeMark(const model::OrientationRound& round, int markX, int markY) {
    const double distance = platform::math::Hypot(round.x, round.y);
    MarkGrade g;
    g.radialError = std::fabs(
        model::AngleBetween(model::BearingOf(markX, markY), model::BearingOf(round.x, round.y)));
    // Compares the two ranges from the station, not the gap between mark and aircraft: positive
    // when the mark is farther out.
    g.distanceError = platform::math::Hypot(markX, markY) - distance;
    // The larger allowance applies, so the fixed one still holds close to the station, where the
    // share shrinks towards nothing.
    g.distanceAllowed = std::max(Limits.markDistance, Limits.markDistanceShare * distance);
    g.passed =
        g.radialError <= Limits.markRadial && std::fabs(g.distanceError) <= g.distanceAllowed;
    return g;
}

OrientationJudge::OrientationJudge(uint64_t seed, double passRate)
    : rounds_(model::OrientationRoundsFor(seed)), passRate_(passRate),
      revealPasses_(uint64_t(std::ceil(RevealSeconds * passRate))) {
    results_[0].shown = true;
}

// Asks about the next pass, because that is the one whose Take will consume a mark given now.
bool OrientationJudge::TakesMark() const {
    return TakesMarkIn(lastPass_ + 1);
}

// With goingOn_ set, the coming pass opens a round that can be marked. After the last round's mark
// this stays false, which also keeps round_ + 1 within the rounds. At 120 passes a second, a mark
// at pass 1000 lets the next input through from pass 1120.
bool OrientationJudge::TakesMarkIn(uint64_t pass) const {
    if (goingOn_ || phase_ == Phase::Marking) return true;
    return round_ + 1 < model::OrientationRoundCount &&
           pass >= results_[round_].markPass + revealPasses_;
}

// A second point before the next Take replaces the first.
void OrientationJudge::Mark(int x, int y) {
    pending_ = Point{x, y};
}

void OrientationJudge::MarkAt(uint64_t pass, int x, int y) {
    RoundResult& r = results_[round_];
    r.marked = true;
    r.markX = x;
    r.markY = y;
    r.markPass = pass;
    r.grade = GradeMark(rounds_[round_], x, y);
    phase_ = Phase::Revealing;
}

void OrientationJudge::Take(uint64_t pass, int key) {
    lastPass_ = pass;
    const std::optional<Point> mark = pending_;
    // Cleared even if the mark is then ignored, so a click made too early in the reveal cannot act
    // later.
    pending_.reset();
    // Advancing comes before the input is handled, so a mark arriving on this pass belongs to the
    // new round.
    if (goingOn_) {
        goingOn_ = false;
        ++round_;
        results_[round_].shown = true;
        results_[round_].shownPass = pass;
        phase_ = Phase::Marking;
        crossX_ = crossY_ = 0;
    }
    if (phase_ == Phase::Marking) {
        if (mark)
            MarkAt(pass, mark->x, mark->y);
        else if (key == EnterCode)
            MarkAt(pass, crossX_, crossY_);
        else
            model::MoveCross(key, crossX_, crossY_);
    } else if ((mark || key == EnterCode) && TakesMarkIn(pass)) {
        // round_ stays put until the next Take, since Placing and Figures read the coming round as
        // round_ + 1 meanwhile.
        goingOn_ = true;
    }
}

std::optional<model::Placement> OrientationJudge::Placing() const {
    if (!goingOn_) return std::nullopt;
    const model::OrientationRound& next = rounds_[round_ + 1];
    return model::Placement{next.x, next.y, next.heading};
}

model::MapMarks OrientationJudge::Marks() const {
    model::MapMarks m;
    if (goingOn_) {
        m.cross = true; // the next round's, from the station
        return m;
    }
    if (phase_ == Phase::Marking) {
        m.cross = true;
        m.crossX = crossX_;
        m.crossY = crossY_;
        return m;
    }
    const model::OrientationRound& at = rounds_[round_];
    const RoundResult& r = results_[round_];
    m.reveal = true;
    m.aircraftX = at.x;
    m.aircraftY = at.y;
    m.heading = at.heading;
    m.markX = r.markX;
    m.markY = r.markY;
    m.radialTenths = r.grade.RadialTenths();
    m.distanceHundredths = r.grade.DistanceHundredths();
    m.passed = r.grade.passed;
    return m;
}

int OrientationJudge::RoundsPassed() const {
    return int(std::count_if(results_.begin(), results_.end(),
                             [](const RoundResult& r) { return r.marked && r.grade.passed; }));
}

OrientationFigures OrientationJudge::Figures() const {
    OrientationFigures f{};
    const bool next = goingOn_;
    // Counted from 1, and already the coming round while going on: with round_ at 0 that gives 2,
    // and seconds stays 0.
    f.round = uint32_t(round_ + (next ? 1 : 0) + 1);
    f.revealing = !next && phase_ == Phase::Revealing;
    const RoundResult& now = results_[round_];
    if (f.revealing)
        f.seconds = uint32_t(now.Seconds(passRate_));
    else if (!next)
        f.seconds = uint32_t(double(lastPass_ - now.shownPass) / passRate_);
    for (const RoundResult& r : results_) {
        f.marked += r.marked;
        f.passed += r.marked && r.grade.passed;
    }
    // The last round marked: this one once shown, the one before while this one is marked.
    const int last = phase_ == Phase::Revealing ? round_ : round_ - 1;
    // While the first round is being marked, last is -1 and the grade figures stay zero.
    if (last >= 0) {
        const MarkGrade& g = results_[last].grade;
        f.lastPassed = g.passed;
        f.radialTenths = g.RadialTenths();
        f.distanceHundredths = g.DistanceHundredths();
    }
    return f;
}

} // namespace judging
