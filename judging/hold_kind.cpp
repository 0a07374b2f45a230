/*
 * Turns the figures HoldJudge gathers into what the pilot reads: the verdict with its wind lines,
 * leg listing and chart, and the progress lines during the flight. HoldDrill makes one
 * HoldDrillJudge per drill, which feeds each pass to HoldJudge first and then to the course
 * tracking all kinds of drill share. Verdict takes one snapshot of the figures and words, lists
 * and draws from it, so its parts agree with each other. The task sentence also travels the other
 * way: FromRecord reads the turn direction back out of it, so the wording is a format as well as a
 * text.
 */
#include "judging/hold_kind.h"

#include "judging/drill_chart.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "judging/hold_judge.h"
#include "model/holding_pattern.h"
#include "platform/math/trig.h"

#include <cmath>
#include <cstdio>

namespace judging {

const HoldProcedure HoldDrill;

namespace {

// A hold's inbound legs told one by one in the verdict's line, up to this many.
constexpr uint64_t MostLegsTold = 3;

// Picks the criterion by address, not by key, which works because the criteria are inline
// constants with one address throughout the program. Expects r.figure to be filled already and h
// to be the figures r was judged on. A criterion with no branch here keeps the label and text it
// came with.
void Tell(const HoldFigures& h, CriterionResult& r) {
    const auto& L = Limits;
    const std::string never = "no circuit flown";
    const Criterion* c = r.criterion;
    if (c == &criteria::OverStation) {
        r.label = "over the station within " + SecondsAsTime(L.timeLimitSeconds);
        r.told = h.overStation ? "after " + SecondsAsTime(r.figure) : "never";
    } else if (c == &criteria::Entry) {
        r.label = "entry by the sector rule";
        // The two flags are tested before the entry is named, since h.entry holds Direct until
        // something is told and would otherwise read as a direct entry flown.
        const std::string flown = !h.entryFlown   ? "not flown"
                                  : !h.entryKnown ? "none of the three"
                                                  : model::HoldEntryName(h.entry);
        // The DI and the entries due are taken at the first crossing of the fix, so before it
        // there is nothing to quote.
        r.told = !h.overStation ? "not over the station"
                                : flown + "; DI " + CourseText(h.diAtPassage) + " calls for " +
                                      HoldEntriesText(h.entriesDue);
    } else if (c == &criteria::Circuits) {
        r.label = "at least " + std::to_string(L.holdCircuits) + " circuits after the entry";
        r.told =
            std::to_string(h.circuitsFlown) + (h.circuitsFlown == 1 ? " circuit" : " circuits");
    } else if (c == &criteria::Turns) {
        // turnsRight counts turns made in the hold's own direction, not turns to the right: a left
        // hold with four such turns, all correct, reads "4 of 4 left".
        const std::string way = h.turns < 0 ? "left" : "right";
        r.label = "turns " + way + " at the fix and leg ends";
        r.told = !h.turnsFlown ? "none flown"
                               : std::to_string(h.turnsRight) + " of " +
                                     std::to_string(h.turnsFlown) + " " + way;
    } else if (c == &criteria::HoldingSide) {
        r.label = "non-holding side at most " + PlainNumber(L.holdingSideMapUnits) + " map units";
        // The number is told only once the entry has ended at the fix; until then no circuit has
        // begun after it.
        char text[32];
        std::snprintf(text, sizeof text, "%.0f map units", r.figure);
        r.told = h.entryEndPass ? text : never;
    } else if (c == &criteria::InboundLegs) {
        r.label = "inbound legs " + SecondsAsTime(L.legSeconds) + " within " +
                  SecondsAsTime(L.legWithinSeconds);
        const std::string shortest = SecondsAsTime(h.shortestLeg),
                          longest = SecondsAsTime(h.longestLeg);
        // The two times are compared as printed, so legs differing by less than the text shows are
        // told as one time and not as a range from a value to itself.
        r.told = !h.circuitsFlown      ? never
                 : shortest == longest ? shortest
                                       : shortest + " to " + longest;
    } else if (c == &criteria::InboundCourse) {
        r.label = "inbound course within " + PlainNumber(L.radialTolerance) + " degrees " +
                  PlainNumber(L.onCourseShare * 100) + "%";
        if (!h.inboundLegs) {
            r.told = never;
        } else if (h.inboundLegs > MostLegsTold) {
            // Each leg's share while they fit the line, the lowest of them beyond.
            r.told = std::to_string(h.inboundLegs) + " legs, the lowest " + Percent(r.figure);
        } else {
            r.told = "each leg ";
            // The circuit under way stands last and has no endPass, so the loop stops there and
            // tells complete legs only. The separator depends on i, which leaves none before the
            // first.
            for (size_t i = 0; i < h.circuits.size() && h.circuits[i].endPass; ++i)
                r.told += (i ? ", " : "") + Percent(h.circuits[i].CourseShare());
        }
    }
}

// The inbound legs as the verdict judges them: each complete circuit's, timed from wings level
// to the fix, and its share within the tolerance once within it.
std::vector<std::string> InboundLegsListed(const HoldFigures& hold, int radial, double rate) {
    // With no complete circuit a single sentence stands in for the table, so its headings are
    // never shown over no rows.
    if (!hold.circuitsFlown) return {"No inbound leg: no circuit flown after the entry."};
    std::vector<std::string> lines;
    char line[256];
    std::snprintf(line, sizeof line,
                  "Inbound legs, wings level to the fix (on course: within %g deg of %03d)",
                  Limits.radialTolerance, radial);
    lines.push_back(line);
    lines.push_back("circuit    pass     time      leg  on course");
    for (size_t i = 0; i < hold.circuits.size() && hold.circuits[i].endPass; ++i) {
        const HoldCircuit& c = hold.circuits[i];
        // A circuit that reached the fix without being wings level inbound has inboundPass 0. Its
        // leg then starts where it ends and is listed as zero long, instead of being timed from
        // the start of the flight. Ordinarily, at 20 passes a second, inboundPass 2400 and endPass
        // 3600 list a leg starting at 120 seconds and lasting 60.
        const uint64_t from = c.inboundPass ? c.inboundPass : c.endPass;
        std::snprintf(line, sizeof line, "%7zu %7llu %8s %8s %8.1f %%", i + 1,
                      static_cast<unsigned long long>(from), TimeText(double(from) / rate).c_str(),
                      TimeText(double(c.endPass - from) / rate).c_str(), 100 * c.CourseShare());
        lines.push_back(line);
    }
    // The kept circuits are capped while circuitsFlown goes on counting. With the circuit under
    // way in the list its size can exceed the count, so the comparison must come before the
    // unsigned subtraction.
    if (hold.circuitsFlown > hold.circuits.size())
        lines.push_back("... and " + std::to_string(hold.circuitsFlown - hold.circuits.size()) +
                        " more legs");
    return lines;
}

// Screen pixels from the fix that the sector lines reach, and where their names stand.
constexpr double SectorReach = 150, SectorLabel = 105;

// The racetrack on the holding radial: the inbound leg to the fix, the half turn beyond it to
// the holding side, the outbound leg, the half turn back; then the 70-degree line through the
// fix and the inbound course carried on past it, which part the three entry sectors, with
// their names; where the entry was judged.
DrillChart Racetrack(const model::DrillStart& s, const HoldFigures& h) {
    DrillChart chart;
    const double r = model::HoldTurnRadius, l = model::HoldLegLength;
    std::vector<ChartSpot> track;
    // Takes offsets in the hold's own frame: along the radial outward from the fix, and across
    // toward the holding side. The conversion handles the radial and the turn direction, so the
    // same arcs serve left and right holds.
    const auto add = [&](double along, double across) {
        ChartSpot p;
        model::PointOfHoldOffset(s.judgedRadial, s.turns, {along, across}, p.x, p.y);
        track.push_back(p);
    };
    // Half a turn in 5-degree steps, from the fix at (0, 0) through (-r, r) to (0, 2r), where the
    // outbound leg begins.
    for (int i = 0; i <= 36; ++i) {
        const double t = i * 5 / model::DegreesPerRadian;
        add(-r * platform::math::Sin(t), r - r * platform::math::Cos(t));
    }
    // The other half turn, from (l, 2r) through (l + r, r) to (l, 0). The straight legs need no
    // points of their own: joining the arcs gives the outbound one, and joining the last point to
    // the first gives the inbound one.
    for (int i = 0; i <= 36; ++i) {
        const double t = i * 5 / model::DegreesPerRadian;
        add(l + r * platform::math::Sin(t), r + r * platform::math::Cos(t));
    }
    chart.lines.push_back({ChartInk::Pattern, "hold", track, true});
    // A heading at the fix calls for the sector the aircraft comes from: the entry is the
    // same for every heading whose reciprocal lies between two lines.
    const double in = s.course, t = s.turns;
    // The two ends are 180 degrees apart, so this is one straight line through the fix. For an
    // inbound course of 090 with right turns it runs from 020 to 200; t as -1 mirrors it for left
    // turns.
    chart.lines.push_back(
        {ChartInk::Guide,
         "sector",
         {Toward(in - 70 * t, SectorReach), {0, 0}, Toward(in + 110 * t, SectorReach)}});
    chart.lines.push_back({ChartInk::Guide, "sector", {{0, 0}, Toward(in, SectorReach)}});
    // Each name stands on the middle of its sector. With 090 inbound and right turns, teardrop
    // spans 020 to 090 and is named at 055, parallel spans 090 to 200 at 145, and direct takes the
    // remaining half at 290.
    chart.labels.push_back({Toward(in - 35 * t, SectorLabel), "teardrop", ChartInk::Guide});
    chart.labels.push_back({Toward(in + 55 * t, SectorLabel), "parallel", ChartInk::Guide});
    chart.labels.push_back({Toward(in + 200 * t, SectorLabel), "direct", ChartInk::Guide});
    ChartSpot far;
    // The racetrack reaches l + r out along the radial, so the radial's name stands 14 units clear
    // of it.
    model::PointOfHoldOffset(s.judgedRadial, s.turns,
                             {model::HoldLegLength + model::HoldTurnRadius + 14, 0}, far.x, far.y);
    chart.labels.push_back({far, RadialText(s.judgedRadial), ChartInk::Pattern});
    // Until the first crossing the passage position is still (0, 0), which would put the mark on
    // the fix itself.
    if (h.overStation)
        chart.marks.push_back(
            {{h.passageX, h.passageY}, "entry judged, DI " + CourseText(h.diAtPassage)});
    chart.legend = "racetrack, entry sectors, where the entry was judged";
    return chart;
}

class HoldDrillJudge final : public KindJudge {
  public:
    HoldDrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind)
        : KindJudge(start, passRate, wind), hold_(start, passRate, wind) {}

    void Take(const DrillSample& s) override {
        // The whole flight: the hold's own judge, and the course's intercepts beside it. The
        // reversals only from the station on: the way to it is flown to the station, whatever
        // the needle says of the course.
        hold_.Take(s);
        // Comes after hold_.Take so that the pass which first crosses the station already counts
        // as over it.
        TakeCourse(s, hold_.overStation());
    }

    DrillVerdict Verdict() const override {
        const HoldFigures f = hold_.Figures();
        // Passing f in keeps the results on the same figures that Tell, the listing and the chart
        // use.
        std::vector<CriterionResult> results = hold_.Criteria(f);
        for (CriterionResult& r : results) Tell(f, r);
        DrillVerdict v = VerdictWith(std::move(results));
        // An average airspeed of 0 means no such leg was flown; the drill's starting speed then
        // stands in, so a needed correction can still be given.
        const auto needed = [&](double course, double speed) {
            return model::CorrectionAngle(wind_, course, speed > 0 ? speed : start_.speed);
        };
        // The wind's correction is of the inbound legs; the outbound legs need more than the
        // outbound course's (model::OutboundCorrection).
        v.established = f.inboundFlown;
        v.correctionOf = "inbound";
        v.correctionHeld = f.inboundHeld;
        v.correctionNeeded = needed(start_.course, f.inboundSpeed);
        // In calm air there is no correction to compare, so the line is left out altogether. The
        // needed angle is NaN when the wind is too strong for the course to be held at that speed;
        // scaling keeps it NaN, and it is told in words.
        if (!wind_.Calm()) {
            const double outbound =
                model::OutboundCorrection * needed(start_.course + 180, f.outboundSpeed);
            v.windLines.push_back(CriterionLine(
                "wind",
                std::isnan(outbound) ? "no heading holds the outbound course"
                                     : "outbound needed " + Side(outbound),
                f.circuitsFlown ? "held " + Side(f.outboundHeld) : "no circuit flown"));
        }
        v.listing = InboundLegsListed(f, start_.judgedRadial, passRate_);
        v.chart = Racetrack(start_, f);
        return v;
    }

    DrillProgress Progress() const override {
        return ProgressOfKind(start_.kind, hold_.Progress());
    }

  private:
    HoldJudge hold_;
};

// Takes the number the progress carries. 3 is tested before the cast because it stands for none of
// the entries; a negative number, not yet told, is dealt with by ProgressLines during the entry.
std::string EntryFlown(int entry) {
    return entry == 3 ? "none of the three" : model::HoldEntryName(model::HoldEntry(entry));
}

} // namespace

// The names follow the order of the list here, whatever the bits' values: direct and parallel both
// set give "direct or parallel". No bit set gives an empty text.
std::string HoldEntriesText(unsigned entries) {
    std::string text;
    for (const model::HoldEntry e :
         {model::HoldEntry::Direct, model::HoldEntry::Teardrop, model::HoldEntry::Parallel})
        if (entries & model::EntryBit(e))
            text += (text.empty() ? "" : " or ") + std::string(model::HoldEntryName(e));
    return text;
}

model::DrillStart HoldProcedure::Start(uint64_t seed) const {
    return model::HoldStart(seed);
}

// FromRecord parses this sentence, so a change to its wording up to "turns" needs the same change
// in the pattern there, or recorded drills keep their default turn direction.
std::string HoldProcedure::Task(const model::DrillStart& s) const {
    return "hold at the station on the " + CourseText(s.judgedRadial) + " radial, " +
           (s.turns < 0 ? "left" : "right") + " turns, 1-minute legs";
}

// Needs s.course set beforehand, as the judged radial is worked out from it. The radial in the
// text is read only to get past it to the turn direction.
void HoldProcedure::FromRecord(std::string_view task, model::DrillStart& s) const {
    s.judgedRadial = model::JudgedRadial(false, s.course);
    // sscanf needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(task);
    char way[16] = "";
    int radial = 0;
    // The record's task opens with a quotation mark that Task itself does not write. %d reads
    // "090" as decimal 90, and five letters are just enough for "right". Unless both fields are
    // read, s.turns stays as it was.
    if (std::sscanf(text.c_str(), "\"hold at the station on the %d radial, %5[a-z] turns", &radial,
                    way) == 2)
        s.turns = std::string_view(way) == "left" ? -1 : 1;
}

std::unique_ptr<KindJudge> HoldProcedure::MakeJudge(const model::DrillStart& start, double passRate,
                                                    const model::Wind& wind) const {
    return std::make_unique<HoldDrillJudge>(start, passRate, wind);
}

std::vector<std::string> HoldProcedure::ProgressLines(const DrillProgress& progress,
                                                      const model::DrillStart&) const {
    using Stage = HoldProgress::Stage;
    const auto p = FiguresOf<HoldProgress>(progress);
    const auto time = [](unsigned seconds) { return SecondsAsTime(seconds); };
    const std::string di = CourseText(p.diAtStation);
    // Built for every stage but shown only during the entry; before the station the set of entries
    // is empty.
    const std::string due = "entry due: " + HoldEntriesText(p.entriesDue) + " (DI " + di + ")";
    switch (p.stage) {
    case Stage::ToTheStation:
        return {"not yet over the station", time(p.secondsLeft) + " left to reach it"};
    case Stage::Entry:
        if (p.entryFlown < 0) return {due, "entry " + time(p.seconds) + " from the station"};
        return {due, "entry flown: " + EntryFlown(p.entryFlown) + ", back to the fix"};
    case Stage::Holding:
    case Stage::Complete: {
        std::string circuit = "circuit " + std::to_string(p.circuit);
        // Once complete, the pilot may fly on past the circuits needed, so the count is then told
        // without a total.
        if (p.stage == Stage::Holding) circuit += " of " + std::to_string(p.circuitsNeeded);
        circuit += p.leg == 1   ? ": outbound " + time(p.seconds)
                   : p.leg == 2 ? ": inbound " + time(p.seconds)
                                : ": turning";
        std::vector<std::string> lines = {circuit};
        // Without the flag, a leg not yet flown would be shown as one of zero seconds.
        if (p.anyInbound) lines.push_back("last inbound leg " + time(p.lastInbound));
        lines.push_back(p.stage == Stage::Complete ? "drill complete: Esc ends it"
                                                   : "entry flown: " + EntryFlown(p.entryFlown));
        return lines;
    }
    case Stage::OutOfTime:
        return {"not over the station within " + time(p.timeLimit), "drill failed: Esc ends it"};
    }
    // Every named stage returns above; a stage value outside the enum gives no lines.
    return {};
}

} // namespace judging
