#include "judging/drill_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace judging {

namespace {

std::string Course(int degrees) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", degrees);
    return text;
}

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

std::string Label(const CriterionResult& r, double tolerance) {
    const auto& L = Limits;
    switch (r.criterion) {
    case Criterion::Established: return "established within " + SecondsAsTime(L.timeLimitSeconds);
    case Criterion::InterceptAngle:
        return "intercept angle " + Limit(L.interceptMin) + " to " + Limit(L.interceptMax) +
               " degrees";
    case Criterion::Overshoot: return "overshoot at most " + Limit(tolerance) + " degrees";
    case Criterion::OnCourse:
        return "within " + Limit(tolerance) + " degrees " + Limit(L.onCourseShare * 100) +
               "% of the time";
    }
    return {};
}

std::string Figure(const CriterionResult& r, bool established) {
    if (r.criterion == Criterion::Established)
        return established ? "after " + SecondsAsTime(r.figure) : "never";
    if (!established) return "not established";
    switch (r.criterion) {
    case Criterion::InterceptAngle:
        return r.judged ? Limit(r.figure) + " degrees" : "out of the station onto the course";
    case Criterion::Overshoot: return Degrees(r.figure);
    case Criterion::OnCourse: {
        char share[16];
        std::snprintf(share, sizeof share, "%.1f%%", r.figure * 100);
        std::string text = std::string(share) + " of " + SecondsAsTime(r.seconds);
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

} // namespace

std::string SecondsAsTime(double time) {
    const auto seconds = static_cast<unsigned long long>(time > 0 ? time : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", seconds / 60, seconds % 60);
    return text;
}

std::string DrillTask(const model::DrillStart& s) {
    const std::string course = Course(s.course);
    switch (s.kind) {
    case model::DrillKind::VorOutbound: return "intercept the " + course + " radial outbound";
    case model::DrillKind::VorInbound:
        return "intercept the " + Course(s.judgedRadial) + " radial inbound, course " + course +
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

std::string ConditionsText(const DrillRecord& r) {
    std::string text;
    if (!r.wind.Calm()) text = r.windHidden ? "wind hidden" : "wind " + WindText(r.wind);
    if (r.receiver == model::VorReceiver::Standard)
        text += std::string(text.empty() ? "" : ", ") + "standard VOR receiver";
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

std::vector<std::string> VerdictLines(const DrillVerdict& v) {
    std::vector<std::string> lines;
    for (const CriterionResult& r : v.results)
        lines.push_back(CriterionLine(r.passed ? "pass" : "fail", Label(r, v.tolerance),
                                      Figure(r, v.established)));
    if (!v.wind.Calm()) {
        lines.push_back(CriterionLine("wind",
                                      "from " + std::to_string(v.wind.from) + " degrees at " +
                                          std::to_string(v.wind.knots) + " knots",
                                      WindText(v.wind)));
        const std::string needed = std::isnan(v.correctionNeeded)
                                       ? "no heading holds the course"
                                       : "correction needed " + Side(v.correctionNeeded);
        lines.push_back(CriterionLine(
            "wind", needed, v.established ? "held " + Side(v.correctionHeld) : "not established"));
    }
    lines.push_back(v.passed ? "Verdict: pass" : "Verdict: fail");
    return lines;
}

} // namespace judging
