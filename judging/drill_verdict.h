#pragma once
// The verdict on a drill: its flight judged pass by pass against checkride tolerances, by the
// judge of its kind (drill_kinds.h). Every judge follows the needle of a VOR set to the drill's
// course beside its own figures: the course's intercepts for the debrief's table and the
// reversals, counted on every kind.

#include "judging/drill_chart.h"
#include "judging/drill_criteria.h"
#include "judging/drill_profile.h"
#include "judging/drill_progress.h"
#include "judging/instruments.h"
#include "judging/judgement.h"
#include "judging/reversals.h"
#include "model/drill.h"
#include "model/map_marks.h"
#include "model/placement.h"
#include "model/wind.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace judging {

struct DrillVerdict {
    model::DrillKind kind{};
    bool passed = false;
    bool established = false; // on the course the wind's correction is held on, at all
    double tolerance = 0;     // the course error the kind allows
    // The kind's own lines told before its criteria (a drill in rounds: each round).
    std::vector<std::string> lines;
    // In the order they are told, each with its words.
    std::vector<CriterionResult> results;
    // The wind it was flown in, and once established the wind correction held (the DI against
    // the course, on average) and the one the wind needs at the airspeed flown: degrees,
    // positive to the right; needed NaN when no heading holds the course.
    model::Wind wind;
    double correctionHeld = 0, correctionNeeded = NAN;
    // What the correction is of, in its line: "correction", or "inbound" for a procedure's
    // inbound course; and the kind's own lines in a wind after it (a hold's outbound legs).
    std::string_view correctionOf = "correction";
    std::vector<std::string> windLines;
    // The reversals on the drill's course (reversals.h), counted, not graded: how many, and
    // the times of those kept, seconds from the start.
    uint64_t reversals = 0;
    std::vector<double> reversalSeconds;
    // For the debrief: the kind's own figures as its table lists them in place of the course's
    // intercepts (a hold's inbound legs, an arc and its last radial; none for the intercepts),
    // and its figure on the map.
    std::vector<std::string> listing;
    DrillChart chart;
    // Its profile in height, for a kind flown in height (an approach); empty for the others.
    DrillProfile profile;

    // The result of a criterion; null when this verdict has none.
    const CriterionResult* Result(const Criterion* c) const {
        for (const CriterionResult& r : results)
            if (r.criterion == c) return &r;
        return nullptr;
    }
};

// What every kind's judge is, behind its row: the passes taken one at a time, the verdict and
// the progress after them. It follows the needle of a VOR set to the drill's course for the
// course's judgement and the reversals (TakeCourse), when the kind takes a pass for it.
class KindJudge {
  public:
    KindJudge(const model::DrillStart& start, double passRate, const model::Wind& wind);
    virtual ~KindJudge() = default;
    virtual void Take(const DrillSample& s) = 0;
    // The kind's criteria in words and what it adds to the verdict; VerdictWith fills the rest.
    virtual DrillVerdict Verdict() const = 0;
    // Where the drill stands after the passes taken so far (ProgressOfKind); cheap.
    virtual DrillProgress Progress() const = 0;
    // The intercepts of the drill's course as the verdict judges them, the flight ended.
    virtual Judge CourseJudgement() const;
    // The same judgement as it stands after the passes taken so far, its stretch under way
    // still open.
    const Judge& LiveCourseJudgement() const { return judge_; }
    // The reversals on the drill's course so far.
    const ReversalCounter& Reversals() const { return reversals_; }
    // The pass the approach's clock starts at (model::StartClock), once known: the final
    // approach fix's; 0 for a kind without one.
    virtual uint64_t ClockStart() const { return 0; }

    // A kind whose aircraft stands still for the pilot to find (DrillKindRow::standsStill) moves
    // it itself and takes the pilot's marks on the map: whether a mark made in the next pass
    // does anything; that mark, in map units, before the pass is taken; where the drill puts
    // the aircraft at the start of the next pass; and what the map shows of the drill then
    // (model/map_marks.h). The others take no mark, place nothing and show nothing.
    virtual bool TakesMark() const { return false; }
    virtual void Mark(int, int) {}
    virtual std::optional<model::Placement> Placing() const { return std::nullopt; }
    virtual model::MapMarks Marks() const { return {}; }

  protected:
    // The needle of a VOR set to the drill's course, to the course's judgement and, while the
    // course is being flown (not on the way to a fix before it), to the reversals.
    void TakeCourse(const DrillSample& s, bool courseFlown = true);
    // A verdict of these results, each with its words: passed when every one is, with the
    // kind, the wind, the tolerance its row gives and the reversals.
    DrillVerdict VerdictWith(std::vector<CriterionResult> results) const;

    model::DrillStart start_;
    model::Wind wind_;
    double passRate_;
    Judge judge_;
    ReversalCounter reversals_;
    // The needle of a VOR set to the drill's course, as the VOR works it out.
    double deflection_ = 0;
    char flag_ = 'f';
};

// A drill's judge, of the kind its start names.
class DrillJudge {
  public:
    // passRate: passes a second the flight was flown at, for every time limit; wind: the wind
    // it is flown in, for the correction it needs.
    DrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind = {});
    void Take(const DrillSample& s) { kind_->Take(s); }
    DrillVerdict Verdict() const { return kind_->Verdict(); }
    // The intercepts of the drill's course as the verdict judges them: those of the part of the
    // flight the drill judges, on the needle of a VOR set to the course, the flight ended. An
    // intercept drill's own intercept carries the verdict's overshoot, measured across a swing
    // past full scale.
    Judge CourseJudgement() const { return kind_->CourseJudgement(); }
    const Judge& LiveCourseJudgement() const { return kind_->LiveCourseJudgement(); }
    DrillProgress Progress() const { return kind_->Progress(); }
    const ReversalCounter& Reversals() const { return kind_->Reversals(); }
    uint64_t ClockStart() const { return kind_->ClockStart(); }
    bool TakesMark() const { return kind_->TakesMark(); }
    void Mark(int x, int y) { kind_->Mark(x, y); }
    std::optional<model::Placement> Placing() const { return kind_->Placing(); }
    model::MapMarks Marks() const { return kind_->Marks(); }

  private:
    std::unique_ptr<KindJudge> kind_;
};

} // namespace judging
