#include "judging/approach_kind.h"

#include "judging/approach_judge.h"
#include "judging/approach_text.h"
#include "judging/drill_chart.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "model/approach_path.h"
#include "model/approach_procedure.h"
#include "platform/math/trig.h"

#include <cmath>
#include <cstdio>

namespace judging {

const ApproachProcedure VorApproachDrill(false), NdbApproachDrill(true);

namespace {

constexpr double MapUnitsPerMile = 200;

ChartSpot Beside(ChartSpot at, double dx, double dy) {
    return {at.x + dx, at.y + dy};
}

std::string Dme(int tenths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    return text;
}

// The approach as its verdict found it flown, for the debrief's table in place of the final
// course's intercepts.
std::vector<std::string> ApproachListed(const model::Approach& a, const ApproachFigures& f,
                                        double rate) {
    const auto at = [&](uint64_t pass) {
        return "pass " + std::to_string(pass) + " (" + TimeText(double(pass) / rate) + ")";
    };
    std::vector<std::string> lines = {"The approach: the final course " +
                                      CourseText(a.finalCourse) + ", FAF " + Dme(a.fafTenths) +
                                      " DME at " + std::to_string(a.fafAltitude) + " ft, MDA " +
                                      std::to_string(a.mda) + " ft, MAP at the station"};
    if (!f.joined) {
        lines.push_back("   never on the final course (inbound within 2.5 deg of it)");
        return lines;
    }
    lines.push_back("   on the final course at " + at(f.joinedPass));
    if (!f.fafCrossed) return lines;
    char line[160];
    std::snprintf(line, sizeof line,
                  "   the FAF at %s; on course %.1f %% of %s, at most %.1f deg off",
                  at(f.fafPass).c_str(),
                  f.finalPasses ? 100.0 * double(f.finalWithin) / double(f.finalPasses) : 0.0,
                  TimeText(double(f.finalPasses) / rate).c_str(), f.courseFinal);
    lines.push_back(line);
    if (f.downToMda) lines.push_back("   down to the MDA at " + at(f.mdaPass));
    if (!f.mapReached) return lines;
    std::string map = "   the MAP at " + at(f.mapPass);
    if (f.missedBegun)
        map += ", the missed approach begun " + TimeText(double(f.missedPass - f.mapPass) / rate) +
               " after it";
    lines.push_back(map);
    if (f.levelReached)
        lines.push_back("   level at " + std::to_string(a.missedAltitude) + " ft (within 100) at " +
                        at(f.levelPass));
    return lines;
}

// The approach as its chart's plan view draws it, in the trainer's map units: the final course
// out past the FAF, the final approach from the FAF to the MAP, the FAF across the course, the
// procedure turn or the vectors' heading, the missed approach dashed; where the final course was
// joined, the FAF crossed and the MAP reached.
DrillChart ApproachChart(const model::DrillStart& s, const ApproachFigures& f) {
    const model::Approach& a = s.approach;
    DrillChart chart;
    std::vector<ChartSpot> toFinal, reversal, final, missed;
    model::PathLeg leg = model::PathLeg::ToFinal;
    ChartSpot last{s.x, s.y};
    const int compass = int(std::lround(std::fmod(s.heading + 180, 360)));
    for (const model::PathPoint& p : model::NominalPath(a, s.x, s.y, compass)) {
        auto& part = p.leg == model::PathLeg::ToFinal    ? toFinal
                     : p.leg == model::PathLeg::Reversal ? reversal
                     : p.leg == model::PathLeg::Final    ? final
                                                         : missed;
        // Each part from where the one before it ended.
        if (p.leg != leg) part.push_back(last);
        leg = p.leg;
        last = {p.x, p.y};
        part.push_back(last);
    }
    const int radial = model::FinalRadial(a);
    const double faf = model::FafDistance(a);
    const ChartSpot fafAt = Toward(radial, faf);
    // The course out to where the procedure joins it, or the map's edge.
    const double out =
        std::fmax(faf + 60, final.empty() ? 0 : platform::math::Hypot(final[0].x, final[0].y));
    chart.lines.push_back({ChartInk::Guide, "course", {fafAt, Toward(radial, out)}});
    chart.lines.push_back({ChartInk::Path, "final", {fafAt, {0, 0}}});
    chart.lines.push_back(
        {ChartInk::Path,
         "faf",
         {Beside(fafAt, Toward(radial + 90, 8).x, Toward(radial + 90, 8).y), fafAt}});
    if (a.entry == model::ApproachEntry::FullProcedure)
        chart.lines.push_back({ChartInk::Path, "reversal", reversal});
    else
        chart.lines.push_back({ChartInk::Guide, "vectors", toFinal});
    chart.lines.push_back({ChartInk::Dashed, "missed", missed});

    chart.labels.push_back(
        {Beside(fafAt, 0, 16),
         "FAF " + Dme(a.fafTenths) + " DME, " + std::to_string(a.fafAltitude) + " ft",
         ChartInk::Path});
    chart.labels.push_back(
        {Beside(Toward(radial, faf / 2), 0, -8), CourseText(a.finalCourse), ChartInk::Guide});
    chart.labels.push_back({{-14, -10}, "MAP", ChartInk::Path});
    if (!missed.empty())
        chart.labels.push_back({Beside(missed[missed.size() / 2], 0, 14),
                                "missed approach, " + std::to_string(a.missedAltitude) + " ft",
                                ChartInk::Dashed});
    if (a.entry == model::ApproachEntry::FullProcedure && reversal.size() > 4) {
        // The procedure turn's two headings, by the legs they are flown on.
        const double side = a.turnSide < 0 ? -10 : 12;
        chart.labels.push_back({Beside(reversal[reversal.size() / 4], 0, side),
                                CourseText(model::Compass(radial + a.turnSide * 45)),
                                ChartInk::Path});
        chart.labels.push_back({Beside(reversal[reversal.size() * 3 / 4], 0, side),
                                CourseText(model::Compass(a.finalCourse + a.turnSide * 45)),
                                ChartInk::Path});
    } else if (!toFinal.empty()) {
        chart.labels.push_back(
            {Beside(toFinal.front(), 0, -10), "vectors " + CourseText(compass), ChartInk::Guide});
    }
    if (f.joined) chart.marks.push_back({{f.joinedX, f.joinedY}, "final course joined"});
    if (f.fafCrossed) chart.marks.push_back({{f.fafX, f.fafY}, "FAF crossed"});
    if (f.mapReached) chart.marks.push_back({{f.mapX, f.mapY}, "MAP"});
    chart.legend = "the final approach, the way onto it, the missed approach (dashed), judged at";
    return chart;
}

// The approach as its chart's profile view draws it: the FAF altitude out to the FAF, the MDA
// from there to the MAP, the missed approach altitude beyond; the FAF and the MAP where they
// were crossed.
DrillProfile ApproachProfile(const model::Approach& a, const ApproachFigures& f) {
    const double faf = model::FafDistance(a), far = 3 * MapUnitsPerMile;
    DrillProfile p;
    p.radial = model::FinalRadial(a);
    p.levels = {{far, faf, double(a.fafAltitude), "FAF " + std::to_string(a.fafAltitude) + " ft"},
                {faf, 0, double(a.mda), "MDA " + std::to_string(a.mda) + " ft"},
                {0, -far, double(a.missedAltitude),
                 "missed approach " + std::to_string(a.missedAltitude) + " ft", true}};
    p.fixes = {{faf, "FAF " + Dme(a.fafTenths), f.fafCrossed ? f.fafPass : 0},
               {0, "MAP", f.mapReached ? f.mapPass : 0}};
    p.joinedPass = f.joined ? f.joinedPass : UINT64_MAX;
    return p;
}

class ApproachDrillJudge final : public KindJudge {
  public:
    ApproachDrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind,
                       bool ndb)
        : KindJudge(start, passRate, wind), approach_(start.approach, ndb, passRate) {}

    void Take(const DrillSample& s) override {
        approach_.Take(s);
        // Reversals count from joining the final course: the way onto it, the procedure turn
        // included, is flown before the course is, as a hold's way to its fix.
        TakeCourse(s, approach_.Figures().joined);
    }

    uint64_t ClockStart() const override {
        const ApproachFigures& f = approach_.Figures();
        return f.fafCrossed ? f.fafPass : 0;
    }

    DrillVerdict Verdict() const override {
        const ApproachFigures& f = approach_.Figures();
        std::vector<CriterionResult> results = approach_.Criteria();
        for (CriterionResult& r : results) TellApproach(start_.approach, f, r);
        DrillVerdict v = VerdictWith(std::move(results));
        // The wind's correction is of the final course, from joining it to the MAP.
        v.established = f.heldPasses > 0;
        v.correctionOf = "inbound";
        v.correctionHeld = f.heldPasses ? f.heldSum / double(f.heldPasses) : 0;
        v.correctionNeeded = model::CorrectionAngle(
            wind_, start_.course, f.heldPasses ? f.speedSum / double(f.heldPasses) : start_.speed);
        if (!wind_.Calm() && f.mapReached) {
            // The groundspeed from the FAF to the MAP, and the descent flown for it.
            const double seconds = double(f.mapPass - f.fafPass) / passRate_;
            const double knots =
                model::FafDistance(start_.approach) / seconds * 3600 / MapUnitsPerMile;
            char text[64];
            std::snprintf(text, sizeof text, "groundspeed from the FAF %.0f knots", knots);
            v.windLines.push_back(
                CriterionLine("wind", text,
                              f.descentPasses ? "descent " +
                                                    std::to_string(int(std::lround(
                                                        -f.descentSum / double(f.descentPasses)))) +
                                                    " ft/min"
                                              : "no descent"));
        }
        v.listing = ApproachListed(start_.approach, f, passRate_);
        v.chart = ApproachChart(start_, f);
        v.profile = ApproachProfile(start_.approach, f);
        return v;
    }

    DrillProgress Progress() const override {
        return ProgressOfKind(start_.kind, approach_.Progress());
    }

  private:
    ApproachJudge approach_;
};

} // namespace

model::DrillStart ApproachProcedure::Start(uint64_t seed) const {
    return model::ApproachStart(seed);
}

std::string ApproachProcedure::Task(const model::DrillStart& s) const {
    return ApproachTask(ndb_, s.approach, int(std::lround(std::fmod(s.heading + 180, 360))));
}

void ApproachProcedure::FromRecord(std::string_view task, model::DrillStart& s) const {
    s.judgedRadial = model::JudgedRadial(false, s.course);
    // The task quoted, as the record holds it.
    if (task.size() >= 2) task = task.substr(1, task.size() - 2);
    if (const auto approach = ApproachOfTask(task)) s.approach = *approach;
    s.altitude = s.approach.entry == model::ApproachEntry::Vectors ? s.approach.fafAltitude
                                                                   : s.approach.initialAltitude;
}

std::string ApproachProcedure::Fault(const model::DrillStart& s) const {
    const std::string fault = model::ApproachFault(s.approach);
    return fault.empty() ? fault : "its approach is none the trainer flies: " + fault;
}

std::unique_ptr<KindJudge> ApproachProcedure::MakeJudge(const model::DrillStart& start,
                                                        double passRate,
                                                        const model::Wind& wind) const {
    return std::make_unique<ApproachDrillJudge>(start, passRate, wind, ndb_);
}

std::vector<std::string> ApproachProcedure::ProgressLines(const DrillProgress& progress,
                                                          const model::DrillStart& start) const {
    return ApproachProgressLines(FiguresOf<ApproachProgress>(progress), start.approach);
}

} // namespace judging
