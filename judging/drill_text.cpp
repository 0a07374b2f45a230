#include "judging/drill_text.h"

#include <algorithm>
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

std::vector<std::string> VerdictLines(const DrillVerdict& v) {
    std::vector<std::string> lines;
    for (const CriterionResult& r : v.results) {
        std::string label = Label(r, v.tolerance);
        label.resize(std::max<size_t>(label.size(), 40), ' ');
        lines.push_back(std::string(r.passed ? "  pass  " : "  fail  ") + label +
                        Figure(r, v.established));
    }
    lines.push_back(v.passed ? "Verdict: pass" : "Verdict: fail");
    return lines;
}

} // namespace judging
