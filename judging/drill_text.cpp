/*
 * Turns drill figures, flight conditions and verdicts into words for the pilot. Small formatters
 * each fix the shape of one figure, and the larger functions build on them: ConditionsText joins
 * wind, receiver and hood, RunHeadline and RunTitle put that after the drill's task, and
 * VerdictLines lays out a finished verdict. Task wording and per-kind facts come from the kind's
 * row through KindOf. No state is kept between calls, so their order is free.
 */
#include "judging/drill_text.h"

#include "judging/drill_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace judging {

namespace {

// "none", "1, at 0:42", "2, at 0:42 and 1:10", "5, the first at 0:42".
std::string ReversalsText(const DrillVerdict& v) {
    if (!v.reversals) return "none";
    const auto& at = v.reversalSeconds;
    std::string text = std::to_string(v.reversals);
    // The count and the kept times are separate: a count without a time is told alone, and the
    // size is checked again before a second time is read.
    if (at.empty()) return text;
    if (v.reversals > 2) return text + ", the first at " + SecondsAsTime(at[0]);
    text += ", at " + SecondsAsTime(at[0]);
    if (at.size() > 1) text += " and " + SecondsAsTime(at[1]);
    return text;
}

} // namespace

std::string ClockText(uint64_t seconds) {
    char text[48];
    // The switch comes at exactly one hour: 3599 gives "59:59", 3600 gives "1:00:00".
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

std::string RadialText(double bearing) {
    // The inner fmod keeps the sign of its argument, so 360 is added and the remainder taken
    // again: -10 becomes 350. Rounding comes last, so 359.7 gives 360 and 0.3 gives 0, which the
    // next line turns into 360.
    int r = int(std::lround(std::fmod(std::fmod(bearing, 360) + 360, 360)));
    if (r == 0) r = 360;
    return CourseText(r);
}

std::string SecondsAsTime(double time) {
    // Fractions are cut, not rounded: 72.9 gives "1:12". Negative times and NaN both fail the
    // comparison and become 0, which keeps the cast to unsigned defined. There is no hours field,
    // so 3700 gives "61:40".
    const auto seconds = static_cast<unsigned long long>(time > 0 ? time : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", seconds / 60, seconds % 60);
    return text;
}

std::string CriterionLine(const char* result, std::string label, const std::string& figure) {
    // Taking the larger size pads short labels but leaves a label over 40 characters whole, where
    // a plain resize to 40 would cut it.
    label.resize(std::max<size_t>(label.size(), 40), ' ');
    return std::string("  ") + result + "  " + label + figure;
}

std::string Degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f degrees", value);
    return text;
}

std::string Side(double degrees) {
    std::string text = Degrees(std::fabs(degrees));
    // The rounded text is tested, not the value, so 0.04 reads "0.0 degrees" without a side.
    if (text == "0.0 degrees") return text;
    return text + (degrees > 0 ? " right" : " left");
}

std::string PlainNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

std::string TimeText(double seconds) {
    char text[48];
    // Written as a negation so that NaN becomes 0 as well as negative times.
    if (!(seconds >= 0)) seconds = 0;
    if (seconds >= 3600) {
        const auto s = static_cast<unsigned long long>(seconds);
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", s / 3600, s / 60 % 60, s % 60);
    } else {
        // Tenths are cut, not rounded; the small addition keeps a product that lands a hair below
        // a whole tenth from losing it. 72.34 gives 723 tenths, split into 1 minute, 12 seconds
        // and 3 tenths: "1:12.3".
        const int tenths = int(std::floor(seconds * 10 + 1e-6));
        std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    }
    return text;
}

std::string DrillTask(const model::DrillStart& s) {
    return KindOf(s.kind).procedure.Task(s);
}

std::string DrillHeadline(const model::DrillStart& s) {
    return "Drill " + std::string(DrillName(s.kind)) + ", seed " + std::to_string(s.seed) + ": " +
           DrillTask(s);
}

std::string WindText(const model::Wind& wind) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d/%02d", wind.from, wind.knots);
    return text;
}

std::string ReceiverText(const DrillRecord& r) {
    if (r.receiver == model::VorReceiver::Standard) return "standard VOR receiver";
    if (r.drill && KindOf(r.drill->kind).standardReceiver) return "classic VOR receiver";
    return {};
}

std::string ConditionsText(const DrillRecord& r) {
    std::string text;
    // A calm wind adds nothing, even when marked hidden. A hidden one is named without its
    // figures, since this text is shown before and during the flight.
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
    // Raising the first letter by arithmetic relies on the conditions starting with a lower-case
    // ASCII letter, as each text ConditionsText can begin with does. A new condition starting with
    // a digit or capital would come out garbled.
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
    // A drill is left out because VerdictLines already tells its wind.
    if (r.drill || !r.windHidden || !r.seed) return {};
    return "Wind " + WindText(r.wind) + ", drawn from seed " + std::to_string(*r.seed);
}

std::vector<std::string> NotGradedLines() {
    return {"Verdict: " + std::string(NotGraded)};
}

std::vector<std::string> VerdictLines(const DrillVerdict& v) {
    std::vector<std::string> lines = v.lines;
    for (const CriterionResult& r : v.results)
        lines.push_back(CriterionLine(r.passed ? "pass" : "fail", r.label, r.told));
    if (!v.wind.Calm()) {
        lines.push_back(CriterionLine("wind",
                                      "from " + std::to_string(v.wind.from) + " degrees at " +
                                          std::to_string(v.wind.knots) + " knots",
                                      WindText(v.wind)));
        // NaN has to be caught before Side, which would print it as an angle with a side.
        const std::string needed =
            std::isnan(v.correctionNeeded)
                ? "no heading holds the course"
                : std::string(v.correctionOf) + " needed " + Side(v.correctionNeeded);
        lines.push_back(CriterionLine(
            "wind", needed, v.established ? "held " + Side(v.correctionHeld) : "not established"));
        for (const std::string& line : v.windLines) lines.push_back(line);
    }
    // An aircraft standing still turns no way.
    if (!KindOf(v.kind).standsStill)
        lines.push_back(CriterionLine("note", "reversals, not graded", ReversalsText(v)));
    lines.push_back(v.passed ? "Verdict: pass" : "Verdict: fail");
    return lines;
}

} // namespace judging
