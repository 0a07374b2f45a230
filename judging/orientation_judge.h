#pragma once
// "Where am I?" judged round by round: the aircraft stands still at each round's place
// (model/orientation_start.h), the pilot moves the cross with the flight keys and marks with
// Enter, or marks with the pointer; the aircraft is then shown beside the mark until Enter or the
// pointer goes on, a second at least, and the next round begins where the drill puts the
// aircraft. Each mark is graded on its radial and its distance from the station against the
// aircraft's; the time it took is told, not graded.
//
// The judge is the drill's whole course, worked out from each pass's key and the pointer's marks
// alone: the trainer, a flight flown again from its link, the replay of its log and the debrief
// run it alike and come to the same rounds.

#include "judging/drill_criteria.h"
#include "model/map_marks.h"
#include "model/orientation_start.h"
#include "model/placement.h"

#include <array>
#include <cstdint>
#include <optional>

namespace judging {

// A mark against where the aircraft stood.
struct MarkGrade {
    double radialError;     // degrees, 0 to 180
    double distanceError;   // map units, the mark's distance from the station less the aircraft's
    double distanceAllowed; // map units: Limits.markDistance or the share, the larger
    bool passed;
    // The errors as told: tenths of a degree, hundredths on the DME.
    unsigned RadialTenths() const;
    unsigned DistanceHundredths() const;
};
MarkGrade GradeMark(const model::OrientationRound& round, int markX, int markY);

struct RoundResult {
    bool shown = false; // the round was reached, its instruments shown
    bool marked = false;
    int markX = 0, markY = 0;
    uint64_t shownPass = 0; // the pass whose screen first showed its instruments
    uint64_t markPass = 0;
    MarkGrade grade{};
    double Seconds(double passRate) const { return double(markPass - shownPass) / passRate; }
};

// Where the drill stands, in whole numbers for its progress lines.
struct OrientationFigures {
    uint32_t round;      // 1 to OrientationRoundCount: the round under way or shown
    uint32_t revealing;  // 1: its mark made, the aircraft shown beside it
    uint32_t seconds;    // marking: the seconds so far; revealing: those the mark took
    uint32_t marked;     // rounds marked, and of them ...
    uint32_t passed;     // ... passed
    uint32_t lastPassed; // the last round marked: passed, and its errors (MarkGrade's)
    uint32_t radialTenths, distanceHundredths;
    bool operator==(const OrientationFigures&) const = default;
};

class OrientationJudge {
  public:
    OrientationJudge(uint64_t seed, double passRate);

    // Whether a mark made in the pass to be taken next does anything: while a round is marked,
    // and to go on to the next round once the aircraft has been shown long enough.
    bool TakesMark() const;
    // A mark on the map (map units) made in the pass to be taken next, which takes it.
    void Mark(int x, int y);
    // A pass, with the key it read (-1 none).
    void Take(uint64_t pass, int key);

    // Where the drill puts the aircraft at the start of the next pass: the next round's place.
    std::optional<model::Placement> Placing() const;
    // What the map shows of the drill in the next pass.
    model::MapMarks Marks() const;

    const model::OrientationRounds& Rounds() const { return rounds_; }
    const std::array<RoundResult, model::OrientationRoundCount>& Results() const {
        return results_;
    }
    int RoundsPassed() const;
    OrientationFigures Figures() const;

  private:
    enum class Phase { Marking, Revealing };
    void MarkAt(uint64_t pass, int x, int y);
    // Whether a mark, or Enter, in `pass` does anything.
    bool TakesMarkIn(uint64_t pass) const;

    model::OrientationRounds rounds_;
    std::array<RoundResult, model::OrientationRoundCount> results_{};
    double passRate_;
    uint64_t revealPasses_; // the least the aircraft is shown before a key goes on
    int round_ = 0;
    Phase phase_ = Phase::Marking;
    bool goingOn_ = false; // the next pass begins the next round
    int crossX_ = 0, crossY_ = 0;
    struct Point {
        int x, y;
    };
    std::optional<Point> pending_; // a mark for the pass taken next
    uint64_t lastPass_ = 0;
};

} // namespace judging
