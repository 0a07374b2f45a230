/*
 * Turns a flight's judgement into lines of text and keeps nothing between calls. Times arrive as
 * pass numbers and become seconds through division by the pass rate, which therefore must not be
 * zero. Table rows are formatted one at a time into a fixed buffer that the next row overwrites,
 * so a finished row is copied into the list first. Where fewer events were kept than counted, the
 * text can close with the number left out.
 */
#include "debrief/report.h"

#include "judging/instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace debrief {

// Two judges can be at work here: intercepts are read from the drill's judge when there is a
// drill, while passages come from the flight's own judge. The pass rate is taken from the flight's
// rules for both.
std::vector<std::string> ReportLines(const Judge& judge, const DrillCourse* drill) {
    const JudgementRules& r = judge.rules();
    const double rate = r.passRate;
    // Dereferenced for any drill, even one whose listing replaces the intercepts, so a DrillCourse
    // needs a valid judge either way.
    const Judge& judged = drill ? *drill->judge : judge;
    std::vector<std::string> lines;
    char line[256];
    char course[64] = "";
    if (drill) std::snprintf(course, sizeof course, " of the drill's course %03d", drill->course);
    // A null or empty listing falls through to the intercepts; a filled one replaces the whole
    // section, its heading and dropped count included.
    if (drill && drill->listing && !drill->listing->empty()) {
        lines = *drill->listing;
    } else if (judged.intercepts().empty()) {
        lines.push_back(drill ? std::string("No intercept") + course + ": never established on it."
                              : "No intercept: never established on a course.");
    } else {
        std::snprintf(line, sizeof line, "Intercepts%s (established: within %.1f deg for %.0f s)",
                      course, r.establishedWithin, r.establishedSeconds);
        lines.push_back(line);
        // The widths in the row format below follow these headings, so change the two together.
        lines.push_back("course flag   pass     time   DI angle  to estab.  overshoot  within");
        for (const Intercept& i : judged.intercepts()) {
            // The time to establish is a difference in passes divided by the rate: full scale at
            // pass 100 and established at pass 280 give 10.0 s at 18 passes a second. shareWithin
            // is a fraction, 0.85 printing as 85 %.
            std::snprintf(line, sizeof line,
                          "   %03d  %-4s %6llu %8s  %03d  %3d deg %8.1f s %6.1f deg %5.0f %%",
                          i.course, i.flag == 't' ? "TO" : "FROM",
                          static_cast<unsigned long long>(i.establishedPass),
                          TimeText(double(i.establishedPass) / rate).c_str(), i.diAtFullScale,
                          i.angle, double(i.establishedPass - i.fullScalePass) / rate, i.overshoot,
                          100 * i.shareWithin);
            lines.push_back(line);
        }
        if (judged.interceptsDropped())
            lines.push_back("... and " + std::to_string(judged.interceptsDropped()) +
                            " more intercepts");
    }
    if (judge.passages().empty()) {
        lines.push_back("No station passage.");
    } else {
        lines.push_back("Station passages (closest approach, ADF needle through abeam)");
        for (const StationPassage& p : judge.passages()) {
            std::snprintf(line, sizeof line,
                          "   pass %llu (%s): %.1f map units from the station (DME %.1f)",
                          static_cast<unsigned long long>(p.closestPass),
                          TimeText(double(p.closestPass) / rate).c_str(), p.leastDistance,
                          DmeReading(p.leastDistance));
            // Copied out because the abeam clause is formatted into the same buffer.
            std::string text = line;
            // Flown past tail first, the needle never swings from the nose.
            if (p.abeamPass) {
                // An abeamPass of 0 stands for no abeam, and the row then ends after the DME.
                std::snprintf(line, sizeof line, "; abeam at pass %llu (%s)",
                              static_cast<unsigned long long>(p.abeamPass),
                              TimeText(double(p.abeamPass) / rate).c_str());
                text += line;
            }
            lines.push_back(text);
        }
        if (judge.passagesDropped())
            lines.push_back("... and " + std::to_string(judge.passagesDropped()) +
                            " more passages");
    }
    return lines;
}

std::vector<std::string> PlacingLines(const std::vector<uint64_t>& passes, uint64_t more,
                                      double passRate) {
    // An empty list gives no lines, whatever the value of more.
    if (passes.empty()) return {};
    std::string line = "Repositioned by the instructor at";
    for (size_t i = 0; i < passes.size(); ++i)
        line += std::string(i ? ", " : " ") + "pass " + std::to_string(passes[i]) + " (" +
                TimeText(double(passes[i]) / passRate) + ")";
    // With two passes listed and more at 3, the line ends in "and 3 more times".
    if (more) line += " and " + std::to_string(more) + " more times";
    return {line, "   not flown: the track breaks there and the intercept under way ends"};
}

// The panel line goes in before the count is looked at, so it shows even for a flight without a
// reversal.
std::vector<std::string> ReversalLines(const ReversalCounter& reversals, double rate,
                                       const platform::PanelChoice& panel) {
    std::vector<std::string> lines;
    if (panel.hsi || panel.rmi)
        lines.push_back(std::string("Flown on the ") +
                        (panel.hsi && panel.rmi ? "HSI and RMI"
                         : panel.hsi            ? "HSI"
                                                : "RMI") +
                        " panel");
    if (!reversals.count()) {
        lines.push_back("No reversal.");
        return lines;
    }
    char line[256];
    // The limits printed are those of a default ReversalRules, not read from the counter.
    std::snprintf(line, sizeof line,
                  "Reversals (a turn away from the course held %.0f s, more than %.1f deg off "
                  "it): %llu",
                  ReversalRules{}.heldSeconds, ReversalRules{}.beyond,
                  static_cast<unsigned long long>(reversals.count()));
    lines.push_back(line);
    for (const Reversal& r : reversals.reversals()) {
        // The sign of the error is told by the needle's side, so the degrees are printed without
        // it. The end pass belongs to the turn, hence the + 1: passes 100 to 135 are 36 passes,
        // 2.0 s at 18 a second.
        std::snprintf(line, sizeof line,
                      "   pass %llu (%s): a %s turn away from the %03d course, %.1f deg off it "
                      "(needle %s); DI %03d, for %.1f s",
                      static_cast<unsigned long long>(r.pass),
                      TimeText(double(r.pass) / rate).c_str(), r.turn > 0 ? "right" : "left",
                      r.course, std::fabs(r.error), r.error > 0 ? "left" : "right", r.di,
                      double(r.endPass - r.pass + 1) / rate);
        lines.push_back(line);
    }
    // count() takes in reversals beyond those stored: 25 counted with 20 stored give "... and 5
    // more reversals".
    if (reversals.count() > reversals.reversals().size())
        lines.push_back("... and " +
                        std::to_string(reversals.count() - reversals.reversals().size()) +
                        " more reversals");
    return lines;
}

} // namespace debrief
