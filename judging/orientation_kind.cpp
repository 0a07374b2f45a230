/*
 * Fits OrientationJudge to the interface a kind of drill offers. MakeJudge builds an
 * OrientationDrillJudge from the flight's start, which hands each pass's number and key, and the
 * pointer's marks, to one OrientationJudge. The verdict is drawn up when asked for, from that
 * judge's rounds and results: a single criterion, the number of rounds passed, with lines, a
 * listing and a chart beside it. Progress goes out as OrientationFigures, and ProgressLines reads
 * the same type back to put it into words.
 */
#include "judging/orientation_kind.h"

#include "judging/drill_chart.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "judging/orientation_judge.h"
#include "judging/orientation_text.h"
#include "model/orientation_start.h"
#include "platform/math/trig.h"

#include <cstdio>

namespace judging {

const OrientationProcedure OrientationDrill;

namespace {

constexpr double MapUnitsPerDme = 10 * model::MapUnitsPerDmeTenth;

// A place as the instruments give it: "on the 080 radial at DME 1.81", "at the station".
std::string PlaceText(int x, int y) {
    // The station has no bearing from itself, so the exact centre is dealt with before BearingOf
    // is asked.
    if (x == 0 && y == 0) return "at the station";
    char dme[32];
    std::snprintf(dme, sizeof dme, "%.2f", platform::math::Hypot(x, y) / MapUnitsPerDme);
    return "on the " + RadialText(model::BearingOf(x, y)) + " radial at DME " + dme;
}

// Each round as the debrief lists it: where the aircraft stood, from which pass, and where and
// when it was marked.
std::vector<std::string> RoundsListed(const OrientationJudge& j, double rate) {
    char head[160];
    std::snprintf(head, sizeof head,
                  "Rounds (a round passes within %g deg of the radial and %.2f DME or %g %% of "
                  "the distance)",
                  Limits.markRadial, Limits.markDistance / MapUnitsPerDme,
                  Limits.markDistanceShare * 100);
    std::vector<std::string> lines = {head};
    for (size_t i = 0; i < j.Rounds().size(); ++i) {
        const model::OrientationRound& at = j.Rounds()[i];
        const RoundResult& r = j.Results()[i];
        // Rounds are reached in order, so the first one not shown ends the list; the chart stops
        // the same way.
        if (!r.shown) break;
        const std::string pass = [](uint64_t p, double rate) {
            return "pass " + std::to_string(p) + " (" + TimeText(double(p) / rate) + ")";
        }(r.shownPass, rate);
        lines.push_back("   round " + std::to_string(i + 1) + " from " + pass + ": the aircraft " +
                        PlaceText(at.x, at.y) + ", DI " + CourseText(DiReading(at.heading)));
        // An unmarked round still has markPass 0 and an empty grade: Seconds would subtract
        // shownPass from 0 in unsigned numbers and wrap round to a huge time.
        if (!r.marked) {
            lines.push_back("      not marked");
            continue;
        }
        // Two times are told, one from pass 0 and one from the round's showing: shown at pass 1200
        // and marked at pass 3000, at 120 passes a second, the mark comes 25 seconds into the
        // flight and took 15.
        lines.push_back(
            "      marked at pass " + std::to_string(r.markPass) + " (" +
            TimeText(double(r.markPass) / rate) + ") " + PlaceText(r.markX, r.markY) + ": " +
            model::MarkOffText(r.grade.RadialTenths(), r.grade.DistanceHundredths()) + " in " +
            SecondsAsTime(r.Seconds(rate)) + (r.grade.passed ? ", pass" : ", fail"));
    }
    return lines;
}

// Each round's place and its mark, a line between them.
DrillChart RoundsChart(const OrientationJudge& j) {
    DrillChart chart;
    for (size_t i = 0; i < j.Rounds().size(); ++i) {
        const model::OrientationRound& at = j.Rounds()[i];
        const RoundResult& r = j.Results()[i];
        if (!r.shown) break;
        const std::string round = std::to_string(i + 1);
        const ChartSpot place{double(at.x), double(at.y)};
        chart.marks.push_back({place, round + ": the aircraft"});
        // A round still unmarked keeps its aircraft spot but gets no line: its markX and markY are
        // 0, which would draw a mark at the station.
        if (!r.marked) continue;
        const ChartSpot mark{double(r.markX), double(r.markY)};
        chart.lines.push_back({ChartInk::Guide, "mark", {mark, place}});
        chart.marks.push_back({mark, round + ": marked"});
    }
    chart.legend = "where the aircraft stood in each round, and the mark";
    return chart;
}

class OrientationDrillJudge final : public KindJudge {
  public:
    OrientationDrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind)
        : KindJudge(start, passRate, wind), rounds_(start.seed, passRate) {}

    // Only the pass and the key are used: the aircraft's place comes from the rounds drawn from
    // the seed, not from the sample.
    void Take(const DrillSample& s) override { rounds_.Take(s.pass, s.key); }

    DrillVerdict Verdict() const override {
        const int passed = rounds_.RoundsPassed();
        CriterionResult r{&criteria::Rounds, true, passed >= Limits.roundsPassed, double(passed),
                          0};
        r.label = "at least " + std::to_string(Limits.roundsPassed) + " of " +
                  std::to_string(model::OrientationRoundCount) + " rounds within limits";
        r.told = std::to_string(passed) + " of " + std::to_string(model::OrientationRoundCount);
        // The braced list holds a copy of r, so label and told have to be set before this call.
        DrillVerdict v = VerdictWith({r});
        v.lines = RoundLines(rounds_, passRate_);
        v.listing = RoundsListed(rounds_, passRate_);
        v.chart = RoundsChart(rounds_);
        return v;
    }

    DrillProgress Progress() const override {
        return ProgressOfKind(start_.kind, rounds_.Figures());
    }

    bool TakesMark() const override { return rounds_.TakesMark(); }
    // The mark waits for the next Take, so it has to be handed over before the sample of the pass
    // it was made in.
    void Mark(int x, int y) override { rounds_.Mark(x, y); }
    std::optional<model::Placement> Placing() const override { return rounds_.Placing(); }
    model::MapMarks Marks() const override { return rounds_.Marks(); }

  private:
    OrientationJudge rounds_;
};

} // namespace

model::DrillStart OrientationProcedure::Start(uint64_t seed) const {
    return model::OrientationStart(seed);
}

std::string OrientationProcedure::Task(const model::DrillStart&) const {
    return OrientationTask();
}

// The task's words are the same for every start, so there is nothing in them to read back and the
// start is left as it is.
void OrientationProcedure::FromRecord(std::string_view, model::DrillStart&) const {}

std::unique_ptr<KindJudge> OrientationProcedure::MakeJudge(const model::DrillStart& start,
                                                           double passRate,
                                                           const model::Wind& wind) const {
    return std::make_unique<OrientationDrillJudge>(start, passRate, wind);
}

std::vector<std::string> OrientationProcedure::ProgressLines(const DrillProgress& progress,
                                                             const model::DrillStart&) const {
    return OrientationProgressLines(FiguresOf<OrientationFigures>(progress));
}

} // namespace judging
