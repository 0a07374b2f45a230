#include "judging/drill_text.h"

#include "model/dme_arc.h"
#include "model/holding_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace judging {

namespace {

std::string Degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f degrees", value);
    return text;
}

// 8.25 as "8.25", 10 as "10".
std::string Limit(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

// The arc's DME band: "DME 0.6 to 0.8".
std::string Band(const ArcFigures& arc) {
    char text[32];
    const double d = arc.radius / (10 * model::MapUnitsPerDmeTenth);
    const double band = Limits.arcBandMapUnits / (10 * model::MapUnitsPerDmeTenth);
    std::snprintf(text, sizeof text, "DME %.1f to %.1f", d - band, d + band);
    return text;
}

std::string Label(const DrillVerdict& v, const CriterionResult& r) {
    const auto& L = Limits;
    const double tolerance = v.tolerance;
    const std::string turns = v.hold && v.hold->turns < 0 ? "left" : "right";
    const std::string radial = v.arc ? CourseText(v.arc->lastRadial) + " radial" : "";
    switch (r.criterion) {
    case Criterion::OverStation:
        return "over the station within " + SecondsAsTime(L.timeLimitSeconds);
    case Criterion::Entry: return "entry by the sector rule";
    case Criterion::Circuits:
        return "at least " + std::to_string(L.holdCircuits) + " circuits after the entry";
    case Criterion::Turns: return "turns " + turns + " at the fix and leg ends";
    case Criterion::HoldingSide:
        return "non-holding side at most " + Limit(L.holdingSideMapUnits) + " map units";
    case Criterion::InboundLegs:
        return "inbound legs " + SecondsAsTime(L.legSeconds) + " within " +
               SecondsAsTime(L.legWithinSeconds);
    case Criterion::InboundCourse:
        return "inbound course within " + Limit(tolerance) + " degrees " +
               Limit(L.onCourseShare * 100) + "%";
    case Criterion::OnArc: return "on the arc within " + SecondsAsTime(L.timeLimitSeconds);
    case Criterion::ArcTurnOn:
        return "onto the arc at most " +
               Limit(L.arcPastMapUnits / (10 * model::MapUnitsPerDmeTenth)) + " past it";
    case Criterion::ArcBand:
        return (v.arc ? Band(*v.arc) : "the band") + " " + Limit(L.arcShare * 100) + "% of the arc";
    case Criterion::FinalOvershoot: return radial + ": overshoot at most " + Limit(tolerance);
    case Criterion::FinalCourse:
        return radial + " within " + Limit(tolerance) + " degrees " + Limit(L.onCourseShare * 100) +
               "%";
    case Criterion::Established: return "established within " + SecondsAsTime(L.timeLimitSeconds);
    case Criterion::InterceptAngle:
        return "intercept angle " + Limit(L.interceptMin) + " to " + Limit(L.interceptMax) +
               " degrees";
    case Criterion::Overshoot: return "overshoot at most " + Limit(tolerance) + " degrees";
    case Criterion::OnCourse:
        return "within " + Limit(tolerance) + " degrees " + Limit(L.onCourseShare * 100) +
               "% of the time";
    case Criterion::CourseBeforeFaf:
    case Criterion::FafAltitude:
    case Criterion::EarlyDescent:
    case Criterion::CourseFromFaf:
    case Criterion::Mda:
    case Criterion::MdaBeforeMap:
    case Criterion::MissedBegun:
    case Criterion::MissedCourse:
    case Criterion::MissedLevel: break; // an approach's (approach_text.cpp)
    }
    return {};
}

// A hold's inbound legs told one by one in the verdict's line, up to this many.
constexpr uint64_t MostLegsTold = 3;

std::string HoldFigure(const HoldFigures& h, const CriterionResult& r) {
    const std::string never = "no circuit flown";
    switch (r.criterion) {
    case Criterion::OverStation:
        return h.overStation ? "after " + SecondsAsTime(r.figure) : "never";
    case Criterion::Entry: {
        if (!h.overStation) return "not over the station";
        const std::string di = CourseText(h.diAtPassage);
        const std::string flown = !h.entryFlown   ? "not flown"
                                  : !h.entryKnown ? "none of the three"
                                                  : model::HoldEntryName(h.entry);
        return flown + "; DI " + di + " calls for " + HoldEntriesText(h.entriesDue);
    }
    case Criterion::Circuits:
        return std::to_string(h.circuitsFlown) + (h.circuitsFlown == 1 ? " circuit" : " circuits");
    case Criterion::Turns:
        if (!h.turnsFlown) return "none flown";
        return std::to_string(h.turnsRight) + " of " + std::to_string(h.turnsFlown) +
               (h.turns < 0 ? " left" : " right");
    case Criterion::HoldingSide: {
        if (!h.entryEndPass) return never;
        char text[32];
        std::snprintf(text, sizeof text, "%.0f map units", r.figure);
        return text;
    }
    case Criterion::InboundLegs:
        if (!h.circuitsFlown) return never;
        if (SecondsAsTime(h.shortestLeg) == SecondsAsTime(h.longestLeg))
            return SecondsAsTime(h.shortestLeg);
        return SecondsAsTime(h.shortestLeg) + " to " + SecondsAsTime(h.longestLeg);
    case Criterion::InboundCourse: {
        if (!h.inboundLegs) return never;
        // Each leg's share while they fit the line, the lowest of them beyond.
        if (h.inboundLegs > MostLegsTold)
            return std::to_string(h.inboundLegs) + " legs, the lowest " + Percent(r.figure);
        std::string text = "each leg ";
        for (size_t i = 0; i < h.circuits.size() && h.circuits[i].endPass; ++i)
            text += (i ? ", " : "") + Percent(h.circuits[i].CourseShare());
        return text;
    }
    default: return {};
    }
}

std::string ArcFigure(const ArcFigures& a, const CriterionResult& r) {
    const std::string unfinished = "the arc not flown to its end";
    const std::string never = "never within " + Limit(Limits.radialTolerance) + " degrees";
    switch (r.criterion) {
    case Criterion::OnArc: return a.onArc ? "after " + SecondsAsTime(r.figure) : "never";
    case Criterion::ArcTurnOn: {
        if (!a.onArc) return "not on the arc";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f past it",
                      r.figure / (10 * model::MapUnitsPerDmeTenth));
        return text;
    }
    case Criterion::ArcBand:
        if (!a.onArc) return "not on the arc";
        return Percent(r.figure) + " of " + SecondsAsTime(r.seconds) +
               (a.arcEnded ? "" : ", " + unfinished);
    case Criterion::FinalOvershoot:
        if (!a.arcEnded) return unfinished;
        return a.captured ? Degrees(r.figure) : never;
    case Criterion::FinalCourse:
        if (!a.arcEnded) return unfinished;
        if (!a.captured) return never;
        return Percent(r.figure) + " of " + SecondsAsTime(r.seconds) +
               (a.inbound ? "" : ", not yet at 0.2 DME");
    default: return {};
    }
}

std::string Figure(const DrillVerdict& v, const CriterionResult& r) {
    if (v.hold) return HoldFigure(*v.hold, r);
    if (v.arc) return ArcFigure(*v.arc, r);
    const bool established = v.established;
    if (r.criterion == Criterion::Established)
        return established ? "after " + SecondsAsTime(r.figure) : "never";
    if (!established) return "not established";
    switch (r.criterion) {
    case Criterion::InterceptAngle:
        return r.judged ? Limit(r.figure) + " degrees" : "out of the station onto the course";
    case Criterion::Overshoot: return Degrees(r.figure);
    case Criterion::OnCourse: {
        std::string text = Percent(r.figure) + " of " + SecondsAsTime(r.seconds);
        if (r.seconds < Limits.shortestTrackSeconds)
            text += ", less than " + SecondsAsTime(Limits.shortestTrackSeconds);
        return text;
    }
    default: return {};
    }
}

// A criterion's line: result, label in 40 columns, figure.
std::string CriterionLine(const char* result, std::string label, const std::string& figure) {
    label.resize(std::max<size_t>(label.size(), 40), ' ');
    return std::string("  ") + result + "  " + label + figure;
}

// An angle off the course: "7.6 degrees right", "0.0 degrees".
std::string Side(double degrees) {
    std::string text = Degrees(std::fabs(degrees));
    if (text == "0.0 degrees") return text;
    return text + (degrees > 0 ? " right" : " left");
}

// "none", "1, at 0:42", "2, at 0:42 and 1:10", "5, the first at 0:42".
std::string ReversalsText(const DrillVerdict& v) {
    if (!v.reversals) return "none";
    const auto& at = v.reversalSeconds;
    std::string text = std::to_string(v.reversals);
    if (at.empty()) return text;
    if (v.reversals > 2) return text + ", the first at " + SecondsAsTime(at[0]);
    text += ", at " + SecondsAsTime(at[0]);
    if (at.size() > 1) text += " and " + SecondsAsTime(at[1]);
    return text;
}

} // namespace

std::string ClockText(uint64_t seconds) {
    char text[48];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu",
                      static_cast<unsigned long long>(seconds / 3600),
                      static_cast<unsigned long long>(seconds / 60 % 60),
                      static_cast<unsigned long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%llu:%02llu",
                      static_cast<unsigned long long>(seconds / 60),
                      static_cast<unsigned long long>(seconds % 60));
    return text;
}

std::string CourseText(int degrees) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", degrees);
    return text;
}

std::string SecondsAsTime(double time) {
    const auto seconds = static_cast<unsigned long long>(time > 0 ? time : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", seconds / 60, seconds % 60);
    return text;
}

std::string HoldEntriesText(unsigned entries) {
    std::string text;
    for (const model::HoldEntry e :
         {model::HoldEntry::Direct, model::HoldEntry::Teardrop, model::HoldEntry::Parallel})
        if (entries & model::EntryBit(e))
            text += (text.empty() ? "" : " or ") + std::string(model::HoldEntryName(e));
    return text;
}

std::string DrillTask(const model::DrillStart& s) {
    const std::string course = CourseText(s.course);
    switch (s.kind) {
    case model::DrillKind::Hold:
        return "hold at the station on the " + CourseText(s.judgedRadial) + " radial, " +
               (s.turns < 0 ? "left" : "right") + " turns, 1-minute legs";
    case model::DrillKind::DmeArc: {
        char dme[16];
        std::snprintf(dme, sizeof dme, "%d.%d", s.arcTenths / 10, s.arcTenths % 10);
        return "fly the " + std::string(dme) + " DME arc " +
               (s.turns < 0 ? "anticlockwise" : "clockwise") + " from the " +
               CourseText(s.arcFrom) + " radial to the " + CourseText(s.judgedRadial) +
               " radial, then track the " + CourseText(s.judgedRadial) + " radial inbound";
    }
    case model::DrillKind::VorOutbound: return "intercept the " + course + " radial outbound";
    case model::DrillKind::VorInbound:
        return "intercept the " + CourseText(s.judgedRadial) + " radial inbound, course " + course +
               " to the station";
    case model::DrillKind::AdfInbound:
        return "home to the station on the ADF, then track the " + course + " bearing inbound";
    case model::DrillKind::StationPassage:
        return "fly to the station, cross it, then track the " + course + " radial outbound";
    }
    return {};
}

std::string DrillHeadline(const model::DrillStart& s) {
    return "Drill " + std::string(model::DrillName(s.kind)) + ", seed " + std::to_string(s.seed) +
           ": " + DrillTask(s);
}

std::string WindText(const model::Wind& wind) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d/%02d", wind.from, wind.knots);
    return text;
}

std::string ReceiverText(const DrillRecord& r) {
    if (r.receiver == model::VorReceiver::Standard) return "standard VOR receiver";
    if (r.drill && model::FlownOutsideTheWindows(r.drill->kind)) return "classic VOR receiver";
    return {};
}

std::string ConditionsText(const DrillRecord& r) {
    std::string text;
    if (!r.wind.Calm()) text = r.windHidden ? "wind hidden" : "wind " + WindText(r.wind);
    if (const std::string receiver = ReceiverText(r); !receiver.empty())
        text += (text.empty() ? "" : ", ") + receiver;
    if (r.hood) text += std::string(text.empty() ? "" : ", ") + "under the hood";
    return text;
}

std::string RunHeadline(const DrillRecord& r) {
    const std::string conditions = ConditionsText(r);
    if (r.drill) return DrillHeadline(*r.drill) + (conditions.empty() ? "" : "; " + conditions);
    if (conditions.empty()) return {};
    std::string line = char(conditions[0] - 'a' + 'A') + conditions.substr(1);
    if (r.seed) line += ", seed " + std::to_string(*r.seed);
    return line;
}

std::string RunTitle(const DrillRecord& r) {
    std::string what = r.drill ? DrillTask(*r.drill) : "";
    const std::string conditions = ConditionsText(r);
    if (!conditions.empty()) what += (what.empty() ? "" : "; ") + conditions;
    if (what.empty()) return "Vantorel";
    return "Vantorel: " + what + (r.seed ? " (seed " + std::to_string(*r.seed) + ")" : "");
}

std::string WindRevealed(const DrillRecord& r) {
    if (r.drill || !r.windHidden || !r.seed) return {};
    return "Wind " + WindText(r.wind) + ", drawn from seed " + std::to_string(*r.seed);
}

std::vector<std::string> NotGradedLines() {
    return {"Verdict: " + std::string(NotGraded)};
}

std::vector<std::string> VerdictLines(const DrillVerdict& v) {
    std::vector<std::string> lines;
    for (const CriterionResult& r : v.results)
        lines.push_back(CriterionLine(r.passed ? "pass" : "fail", Label(v, r), Figure(v, r)));
    if (!v.wind.Calm()) {
        lines.push_back(CriterionLine("wind",
                                      "from " + std::to_string(v.wind.from) + " degrees at " +
                                          std::to_string(v.wind.knots) + " knots",
                                      WindText(v.wind)));
        // A hold's and an arc's are of the inbound course; a hold's outbound legs need more
        // than the outbound course's (model::OutboundCorrection).
        const std::string what = model::IsProcedure(v.kind) ? "inbound" : "correction";
        const std::string needed = std::isnan(v.correctionNeeded)
                                       ? "no heading holds the course"
                                       : what + " needed " + Side(v.correctionNeeded);
        lines.push_back(CriterionLine(
            "wind", needed, v.established ? "held " + Side(v.correctionHeld) : "not established"));
        if (v.hold) {
            const std::string outbound = std::isnan(v.outboundNeeded)
                                             ? "no heading holds the outbound course"
                                             : "outbound needed " + Side(v.outboundNeeded);
            lines.push_back(CriterionLine("wind", outbound,
                                          v.hold->circuitsFlown ? "held " + Side(v.outboundHeld)
                                                                : "no circuit flown"));
        }
    }
    lines.push_back(CriterionLine("note", "reversals, not graded", ReversalsText(v)));
    lines.push_back(v.passed ? "Verdict: pass" : "Verdict: fail");
    return lines;
}

} // namespace judging
