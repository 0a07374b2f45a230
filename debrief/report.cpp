#include "debrief/report.h"

#include "judging/instruments.h"
#include "model/dme_arc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace debrief {

std::string TimeText(double seconds) {
    char text[48];
    if (!(seconds >= 0)) seconds = 0;
    if (seconds >= 3600) {
        const auto s = static_cast<unsigned long long>(seconds);
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", s / 3600, s / 60 % 60, s % 60);
    } else {
        const int tenths = int(std::floor(seconds * 10 + 1e-6));
        std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    }
    return text;
}

namespace {

// A hold's inbound legs as its verdict judges them: each complete circuit's, timed from wings
// level to the fix, and its share within the tolerance once within it.
void AddInboundLegs(const HoldFigures& hold, int radial, double rate,
                    std::vector<std::string>& lines) {
    if (!hold.circuitsFlown) {
        lines.push_back("No inbound leg: no circuit flown after the entry.");
        return;
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "Inbound legs, wings level to the fix (on course: within %g deg of %03d)",
                  Limits.radialTolerance, radial);
    lines.push_back(line);
    lines.push_back("circuit    pass     time      leg  on course");
    for (size_t i = 0; i < hold.circuits.size() && hold.circuits[i].endPass; ++i) {
        const HoldCircuit& c = hold.circuits[i];
        const uint64_t from = c.inboundPass ? c.inboundPass : c.endPass;
        std::snprintf(line, sizeof line, "%7zu %7llu %8s %8s %8.1f %%", i + 1,
                      static_cast<unsigned long long>(from), TimeText(double(from) / rate).c_str(),
                      TimeText(double(c.endPass - from) / rate).c_str(), 100 * c.CourseShare());
        lines.push_back(line);
    }
    if (hold.circuitsFlown > hold.circuits.size())
        lines.push_back("... and " + std::to_string(hold.circuitsFlown - hold.circuits.size()) +
                        " more legs");
}

// An arc as its verdict judges it: the turn onto it and the time in the band, then the last
// radial from the needle coming off full scale.
void AddArc(const ArcFigures& arc, double rate, std::vector<std::string>& lines) {
    if (!arc.onArc) {
        lines.push_back("Not on the arc: never within its band heading round the station.");
        return;
    }
    char line[256];
    const double tenths = 10 * model::MapUnitsPerDmeTenth;
    std::snprintf(line, sizeof line,
                  "The arc (within %.1f of %.1f on the DME) and its last radial (within %g deg)",
                  Limits.arcBandMapUnits / tenths, arc.radius / tenths, Limits.radialTolerance);
    lines.push_back(line);
    const auto share = [](uint64_t within, uint64_t of) {
        return of ? 100.0 * double(within) / double(of) : 0.0;
    };
    std::snprintf(
        line, sizeof line, "   on it at pass %llu (%s), %.2f past it; in the band %.1f %% of %s",
        static_cast<unsigned long long>(arc.onArcPass),
        TimeText(double(arc.onArcPass) / rate).c_str(), std::max(0.0, arc.past) / tenths,
        share(arc.arcInBand, arc.arcPasses), TimeText(double(arc.arcPasses) / rate).c_str());
    lines.push_back(line);
    if (!arc.arcEnded) return;
    std::snprintf(
        line, sizeof line,
        "   the %03d radial from pass %llu (%s): %.1f deg past it; on course %.1f %% of %s",
        arc.lastRadial, static_cast<unsigned long long>(arc.arcEndPass),
        TimeText(double(arc.arcEndPass) / rate).c_str(), std::max(0.0, arc.overshoot),
        share(arc.finalWithin, arc.finalPasses), TimeText(double(arc.finalPasses) / rate).c_str());
    lines.push_back(line);
}

} // namespace

std::vector<std::string> ReportLines(const Judge& judge, const DrillCourse* drill) {
    const JudgementRules& r = judge.rules();
    const double rate = r.passRate;
    const Judge& judged = drill ? *drill->judge : judge;
    std::vector<std::string> lines;
    char line[256];
    char course[64] = "";
    if (drill) std::snprintf(course, sizeof course, " of the drill's course %03d", drill->course);
    if (drill && drill->hold) {
        AddInboundLegs(*drill->hold, drill->radial, rate, lines);
    } else if (drill && drill->arc) {
        AddArc(*drill->arc, rate, lines);
    } else if (judged.intercepts().empty()) {
        lines.push_back(drill ? std::string("No intercept") + course + ": never established on it."
                              : "No intercept: never established on a course.");
    } else {
        std::snprintf(line, sizeof line, "Intercepts%s (established: within %.1f deg for %.0f s)",
                      course, r.establishedWithin, r.establishedSeconds);
        lines.push_back(line);
        lines.push_back("course flag   pass     time   DI angle  to estab.  overshoot  within");
        for (const Intercept& i : judged.intercepts()) {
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
            std::string text = line;
            // Flown past tail first, the needle never swings from the nose.
            if (p.abeamPass) {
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
    if (passes.empty()) return {};
    std::string line = "Repositioned by the instructor at";
    for (size_t i = 0; i < passes.size(); ++i)
        line += std::string(i ? ", " : " ") + "pass " + std::to_string(passes[i]) + " (" +
                TimeText(double(passes[i]) / passRate) + ")";
    if (more) line += " and " + std::to_string(more) + " more times";
    return {line, "   not flown: the track breaks there and the intercept under way ends"};
}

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
    std::snprintf(line, sizeof line,
                  "Reversals (a turn away from the course held %.0f s, more than %.1f deg off "
                  "it): %llu",
                  ReversalRules{}.heldSeconds, ReversalRules{}.beyond,
                  static_cast<unsigned long long>(reversals.count()));
    lines.push_back(line);
    for (const Reversal& r : reversals.reversals()) {
        std::snprintf(line, sizeof line,
                      "   pass %llu (%s): a %s turn away from the %03d course, %.1f deg off it "
                      "(needle %s); DI %03d, for %.1f s",
                      static_cast<unsigned long long>(r.pass),
                      TimeText(double(r.pass) / rate).c_str(), r.turn > 0 ? "right" : "left",
                      r.course, std::fabs(r.error), r.error > 0 ? "left" : "right", r.di,
                      double(r.endPass - r.pass + 1) / rate);
        lines.push_back(line);
    }
    if (reversals.count() > reversals.reversals().size())
        lines.push_back("... and " +
                        std::to_string(reversals.count() - reversals.reversals().size()) +
                        " more reversals");
    return lines;
}

} // namespace debrief
