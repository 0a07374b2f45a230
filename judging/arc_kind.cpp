/*
 * Ties the DME arc drill together: it writes the task, reads it back from a record, makes the
 * judge for one flight and words the outcome. ArcDrillJudge passes each sample to the course
 * judgement it inherits and to an ArcJudge, whose figures then feed the verdict's criteria,
 * listing and chart. Progress travels separately, packed by the judge and unpacked by
 * ProgressLines. Task and FromRecord share one wording, so a change to either needs the same
 * change in the other.
 */
#include "judging/arc_kind.h"

#include "judging/arc_judge.h"
#include "judging/drill_chart.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "model/dme_arc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace judging {

// The header's extern declaration gives this external linkage; a const at namespace scope would
// otherwise be private to this file.
const ArcProcedure DmeArcDrill;

namespace {

// Map units in a mile on the DME.
constexpr double MapUnitsPerDme = 10 * model::MapUnitsPerDmeTenth;

// Picks the wording by the criterion's address, not its name, which works because the criteria are
// inline constants with one address across the program. A criterion that matches no branch keeps
// its label and told text as they were. Figures arrive in the judge's own units, so the distance
// past the arc is divided down to DME miles here.
void Tell(const ArcFigures& a, CriterionResult& r) {
    const auto& L = Limits;
    const std::string unfinished = "the arc not flown to its end";
    const std::string never = "never within " + PlainNumber(L.radialTolerance) + " degrees";
    const std::string radial = CourseText(a.lastRadial) + " radial";
    const Criterion* c = r.criterion;
    if (c == &criteria::OnArc) {
        r.label = "on the arc within " + SecondsAsTime(L.timeLimitSeconds);
        r.told = a.onArc ? "after " + SecondsAsTime(r.figure) : "never";
    } else if (c == &criteria::ArcTurnOn) {
        r.label =
            "onto the arc at most " + PlainNumber(L.arcPastMapUnits / MapUnitsPerDme) + " past it";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f past it", r.figure / MapUnitsPerDme);
        r.told = a.onArc ? text : "not on the arc";
    } else if (c == &criteria::ArcBand) {
        // The DME band: "DME 0.6 to 0.8".
        char band[32];
        const double d = a.radius / MapUnitsPerDme, within = L.arcBandMapUnits / MapUnitsPerDme;
        std::snprintf(band, sizeof band, "DME %.1f to %.1f", d - within, d + within);
        r.label = std::string(band) + " " + PlainNumber(L.arcShare * 100) + "% of the arc";
        // An arc broken off part way still tells its share so far, with a note that it wasn't
        // finished.
        r.told = !a.onArc ? "not on the arc"
                          : Percent(r.figure) + " of " + SecondsAsTime(r.seconds) +
                                (a.arcEnded ? "" : ", " + unfinished);
    } else if (c == &criteria::FinalOvershoot) {
        r.label = radial + ": overshoot at most " + PlainNumber(L.radialTolerance);
        r.told = !a.arcEnded ? unfinished : a.captured ? Degrees(r.figure) : never;
    } else if (c == &criteria::FinalCourse) {
        r.label = radial + " within " + PlainNumber(L.radialTolerance) + " degrees " +
                  PlainNumber(L.onCourseShare * 100) + "%";
        // The order of the tests matters: the radial can only be captured after the arc has ended,
        // so an unfinished arc must be told first, or it would read as never within the tolerance.
        r.told = !a.arcEnded   ? unfinished
                 : !a.captured ? never
                               : Percent(r.figure) + " of " + SecondsAsTime(r.seconds) +
                                     (a.inbound ? "" : ", not yet at 0.2 DME");
    }
}

// The arc as the verdict judges it: the turn onto it and the time in the band, then the last
// radial from the needle coming off full scale.
std::vector<std::string> ArcListed(const ArcFigures& arc, double rate) {
    // The listing grows with the flight: one line if the arc was never joined, two if it was
    // joined but not finished, three once the last radial was reached.
    if (!arc.onArc) return {"Not on the arc: never within its band heading round the station."};
    std::vector<std::string> lines;
    char line[256];
    std::snprintf(line, sizeof line,
                  "The arc (within %.1f of %.1f on the DME) and its last radial (within %g deg)",
                  Limits.arcBandMapUnits / MapUnitsPerDme, arc.radius / MapUnitsPerDme,
                  Limits.radialTolerance);
    lines.push_back(line);
    // Gives 0 when no passes were counted, such as a last radial never captured, instead of
    // dividing by zero.
    const auto share = [](uint64_t within, uint64_t of) {
        return of ? 100.0 * double(within) / double(of) : 0.0;
    };
    std::snprintf(
        line, sizeof line, "   on it at pass %llu (%s), %.2f past it; in the band %.1f %% of %s",
        static_cast<unsigned long long>(arc.onArcPass),
        TimeText(double(arc.onArcPass) / rate).c_str(), std::max(0.0, arc.past) / MapUnitsPerDme,
        share(arc.arcInBand, arc.arcPasses), TimeText(double(arc.arcPasses) / rate).c_str());
    lines.push_back(line);
    if (!arc.arcEnded) return lines;
    std::snprintf(
        line, sizeof line,
        "   the %03d radial from pass %llu (%s): %.1f deg past it; on course %.1f %% of %s",
        arc.lastRadial, static_cast<unsigned long long>(arc.arcEndPass),
        TimeText(double(arc.arcEndPass) / rate).c_str(), std::max(0.0, arc.overshoot),
        share(arc.finalWithin, arc.finalPasses), TimeText(double(arc.finalPasses) / rate).c_str());
    lines.push_back(line);
    return lines;
}

// The arc's circle, its band (a tenth on the DME either side) from the first radial to the
// last, the arc itself and the two radials out past it, with their names; where the aircraft
// came onto the arc and turned for the last radial.
DrillChart ArcChart(const model::DrillStart& s, const ArcFigures& a) {
    DrillChart chart;
    const double radius = s.arcTenths * model::MapUnitsPerDmeTenth;
    const double band = Limits.arcBandMapUnits;
    const int span = int(std::lround(model::ArcProgress(s.arcFrom, s.turns, s.judgedRadial)));
    chart.lines.push_back({ChartInk::Circle, "arc", {}, false, radius});
    std::vector<ChartSpot> ring, arc;
    // One point a degree along the outer edge, then back along the inner edge, so the closed
    // outline doesn't cross itself. A span of 90 gives 91 points on each edge, 182 in all.
    for (int i = 0; i <= span; ++i) ring.push_back(Toward(s.arcFrom + s.turns * i, radius + band));
    for (int i = span; i >= 0; --i) ring.push_back(Toward(s.arcFrom + s.turns * i, radius - band));
    for (int i = 0; i <= span; ++i) arc.push_back(Toward(s.arcFrom + s.turns * i, radius));
    chart.lines.push_back({ChartInk::Band, "band", ring, true});
    chart.lines.push_back({ChartInk::Path, "arc", arc});
    for (const int radial : {s.arcFrom, s.judgedRadial})
        chart.lines.push_back({ChartInk::Guide, "radial", {{0, 0}, Toward(radial, radius + 45)}});
    // The names sit 10 map units beyond the ends of the radial lines.
    for (const int radial : {s.arcFrom, s.judgedRadial})
        chart.labels.push_back({Toward(radial, radius + 55), RadialText(radial), ChartInk::Guide});
    // The judge's positions stay at 0, 0 until each event happens, so without these tests a mark
    // would land on the station.
    if (a.onArc) chart.marks.push_back({{a.onArcX, a.onArcY}, "on the arc"});
    if (a.arcEnded)
        chart.marks.push_back({{a.arcEndX, a.arcEndY}, "onto the " + RadialText(a.lastRadial)});
    chart.legend = "arc, its band and radials, where it was joined and left";
    return chart;
}

// Judges one flight. The arc's own rules live in ArcJudge; this class adds the mean wind
// correction held on the last radial and gathers everything into the verdict. Its sums belong to a
// single flight, so each flight needs a new judge.
class ArcDrillJudge final : public KindJudge {
  public:
    ArcDrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind)
        : KindJudge(start, passRate, wind), arc_(start, passRate) {}

    void Take(const DrillSample& s) override {
        // The whole flight: the arc's own judge, and the course's intercepts beside it.
        TakeCourse(s);
        // The arc's judge takes the sample before its figures are read below, so the very pass
        // that captures the radial counts towards the wind correction.
        arc_.Take(s);
        // The wind correction held down the last radial, once within the tolerance.
        if (arc_.Figures().captured && !arc_.Figures().inbound && s.distance > Limits.nearStation) {
            // The angles are signed, so swings either side of the course cancel: 6 one way and 2
            // the other average to 2.
            correction_ += model::AngleBetween(DiReading(s.heading), start_.course);
            speed_ += s.speed;
            ++held_;
        }
    }

    DrillVerdict Verdict() const override {
        const ArcFigures& f = arc_.Figures();
        std::vector<CriterionResult> results = arc_.Criteria();
        // The wording is filled in before the results are moved into the verdict, as the vector
        // isn't to be used after that.
        for (CriterionResult& r : results) Tell(f, r);
        DrillVerdict v = VerdictWith(std::move(results));
        // On the last radial inbound, as the course's judgement finds it established.
        v.established = f.captured;
        v.correctionOf = "inbound";
        v.correctionHeld = held_ ? correction_ / double(held_) : 0;
        // The needed correction depends on airspeed, so it uses the mean flown while the radial
        // was held, or the start's speed if it never was.
        v.correctionNeeded = model::CorrectionAngle(wind_, start_.course,
                                                    held_ ? speed_ / double(held_) : start_.speed);
        v.listing = ArcListed(f, passRate_);
        v.chart = ArcChart(start_, f);
        return v;
    }

    DrillProgress Progress() const override { return ProgressOfKind(start_.kind, arc_.Progress()); }

  private:
    ArcJudge arc_;
    // The wind correction held down the last radial: the DI against the course, and the
    // airspeed, summed over the passes judged.
    uint64_t held_ = 0;
    double correction_ = 0, speed_ = 0;
};

} // namespace

model::DrillStart ArcProcedure::Start(uint64_t seed) const {
    return model::ArcStart(seed);
}

std::string ArcProcedure::Task(const model::DrillStart& s) const {
    char dme[16];
    // Whole tenths are split with integers, so no rounding creeps in: 7 gives 0.7 and 12 gives
    // 1.2.
    std::snprintf(dme, sizeof dme, "%d.%d", s.arcTenths / 10, s.arcTenths % 10);
    return "fly the " + std::string(dme) + " DME arc " +
           (s.turns < 0 ? "anticlockwise" : "clockwise") + " from the " + CourseText(s.arcFrom) +
           " radial to the " + CourseText(s.judgedRadial) + " radial, then track the " +
           CourseText(s.judgedRadial) + " radial inbound";
}

void ArcProcedure::FromRecord(std::string_view task, model::DrillStart& s) const {
    // Comes from the course and not from the text, so the course must already be set in the start
    // passed in.
    s.judgedRadial = model::JudgedRadial(false, s.course);
    // sscanf needs a terminated string, which a string_view doesn't promise.
    const std::string text(task);
    char way[16] = "";
    int miles = 0, tenths = 0, from = 0;
    // The pattern expects the task's opening quotation mark. The width of 13 just fits
    // "anticlockwise" and leaves room for the terminator in the buffer. %d reads decimal, so a
    // radial written 090 gives 90. Unless all four values are read, the start keeps its own arc:
    // "0.7 DME arc clockwise from the 090 radial" gives 7 tenths, a turn of 1 and radial 90.
    if (std::sscanf(text.c_str(), "\"fly the %d.%d DME arc %13[a-z] from the %d radial", &miles,
                    &tenths, way, &from) == 4) {
        s.arcTenths = miles * 10 + tenths;
        s.turns = std::string_view(way) == "anticlockwise" ? -1 : 1;
        s.arcFrom = from;
    }
}

std::unique_ptr<KindJudge> ArcProcedure::MakeJudge(const model::DrillStart& start, double passRate,
                                                   const model::Wind& wind) const {
    return std::make_unique<ArcDrillJudge>(start, passRate, wind);
}

std::vector<std::string> ArcProcedure::ProgressLines(const DrillProgress& progress,
                                                     const model::DrillStart&) const {
    using Stage = ArcProgress::Stage;
    // The type named here must be the one ArcDrillJudge::Progress packs.
    const auto p = FiguresOf<ArcProgress>(progress);
    const auto time = [](unsigned seconds) { return SecondsAsTime(seconds); };
    const std::string band = "in the band " + std::to_string(p.percent) + "% (" +
                             std::to_string(p.percentNeeded) + "% needed)";
    const std::string onCourse = "on course " + std::to_string(p.onCoursePercent) + "% (" +
                                 std::to_string(p.onCourseNeeded) + "% needed)";
    switch (p.stage) {
    case Stage::ToTheArc: return {"not yet on the arc", time(p.secondsLeft) + " left to join it"};
    case Stage::OnTheArc:
        return {"on the arc, " + std::to_string(p.degreesToGo) + " degrees to go", band};
    // The band share is final by now, as arc passes stop counting when the arc ends; only the on
    // course share still moves.
    case Stage::FinalRadial: return {"the last radial inbound", band, onCourse};
    case Stage::Complete: return {band, onCourse, "drill complete: Esc ends it"};
    case Stage::OutOfTime:
        return {"not on the arc within " + time(p.timeLimit), "drill failed: Esc ends it"};
    }
    return {};
}

} // namespace judging
