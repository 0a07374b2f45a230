/*
 * Sums heading and track over each established stretch of a flight and prints the averages beside
 * the correction the wind calls for. Each row must reach the judge first: a change in the judge's
 * intercept count is what tells that a stretch has ended and its sums are due. Results are matched
 * to the judge's intercepts by position alone, so both lists must grow in step.
 */
#include "debrief/wind_figures.h"

#include "judging/drill_text.h"
#include "judging/instruments.h"
#include "platform/math/trig.h"

#include <cmath>
#include <cstdio>

namespace debrief {

namespace {

using model::DegreesPerRadian;

// "6.8 R", "0.0", "7.1 L".
std::string Side(double degrees) {
    // Rounded before the test for zero, so that -0.04 gives "0.0" and not "0.0 L". The two
    // trailing spaces stand in for the side letter and keep the digits aligned in a
    // right-justified column.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::fabs(degrees));
    if (std::string(text) == "0.0") return "0.0  ";
    return std::string(text) + (degrees > 0 ? " R" : " L");
}

} // namespace

WindFigures::WindFigures(double aspectRatio, std::optional<int> course)
    : aspectRatio_(aspectRatio), course_(course) {}

// Files at most one result a call, so it has to run for every row. The sums are cleared after a
// dropped intercept too, or they would leak into the next one.
void WindFigures::Close(const Judge& judge) {
    const uint64_t events = judge.intercepts().size() + judge.interceptsDropped();
    if (events == events_) return;
    events_ = events;
    // An established stretch ended: its sums are the newest intercept's, if it was kept.
    if (figures_.size() < judge.intercepts().size()) {
        const Intercept& i = judge.intercepts().back();
        InterceptWind w;
        if (passes_) {
            // The average is held against the reference, then shifted to the intercept's course: 7
            // degrees right of reference 090 is 5 right of course 092.
            w.correctionHeld =
                correction_ / double(passes_) + model::AngleBetween(reference_, i.course);
            w.airspeed = speed_ / double(passes_);
        }
        // Divided by its own count, since a pass without movement has no track.
        w.drift = moved_ ? drift_ / double(moved_) : 0;
        figures_.push_back(w);
    }
    passes_ = moved_ = 0;
    correction_ = drift_ = speed_ = 0;
}

void WindFigures::Take(const flightlog::LogRow& row, const Judge& judge) {
    Close(judge);
    if (judge.established() && any_) {
        // Fixed at the stretch's first pass, so that all its offsets share one base. Offsets are
        // summed because plain headings fail across north: 358 and 002 would average 180.
        if (!passes_) reference_ = course_ ? *course_ : int(model::RoundToInt(row.obsCourse));
        ++passes_;
        correction_ += model::AngleBetween(DiReading(row.heading), reference_);
        speed_ += row.speed;
        // The pass moved the aircraft from the last row's place along the last row's heading.
        const double dx = row.aircraftX - last_.aircraftX,
                     dy = (row.aircraftY - last_.aircraftY) / aspectRatio_;
        if (platform::math::Hypot(dx, dy) > 1e-12) {
            // Screen y grows downward, hence -dy: straight up is 0 degrees, a move to the right
            // 90.
            const double track = platform::math::Atan2(dx, -dy) * DegreesPerRadian;
            drift_ += model::AngleBetween(track, DiReading(last_.heading));
            ++moved_;
        }
    }
    // Kept for unestablished rows as well, so a stretch's first pass has a place to measure from.
    last_ = row;
    any_ = true;
}

// Files a stretch that the judge ended at its own Finish, with no further row to reveal it.
void WindFigures::Finish(const Judge& judge) {
    Close(judge);
}

std::vector<std::string> WindLines(const Judge& judge, const WindFigures& figures,
                                   const DrillRecord& record) {
    std::vector<std::string> lines;
    const std::string receiver = ReceiverText(record);
    const std::string hood = record.hood ? "under the hood" : "";
    const std::string both = receiver + (receiver.empty() || hood.empty() ? "" : ", ") + hood;
    // In calm air only the receiver and hood are worth a line, and with neither the result is
    // empty.
    if (record.wind.Calm()) {
        if (!both.empty())
            lines.push_back(std::string("Flown ") + (receiver.empty() ? "" : "on the ") + both);
        return lines;
    }
    lines.push_back("Wind " + WindText(record.wind) +
                    (record.windHidden ? ", hidden during the flight" : "") +
                    (both.empty() ? "" : "; " + both));
    if (judge.intercepts().empty()) return lines;
    lines.push_back("Once established: wind correction held and needed, drift off the heading");
    lines.push_back("course flag     held   needed    drift");
    char line[128];
    for (size_t n = 0; n < judge.intercepts().size() && n < figures.intercepts().size(); ++n) {
        const Intercept& i = judge.intercepts()[n];
        const InterceptWind& w = figures.intercepts()[n];
        // Uses the stretch's average airspeed. NaN is caught below, as Side would print it as "nan
        // L".
        const double needed = model::CorrectionAngle(record.wind, i.course, w.airspeed);
        std::snprintf(line, sizeof line, "   %03d  %-4s %8s %8s %8s", i.course,
                      i.flag == 't' ? "TO" : "FROM", Side(w.correctionHeld).c_str(),
                      std::isnan(needed) ? "none" : Side(needed).c_str(), Side(w.drift).c_str());
        lines.push_back(line);
    }
    return lines;
}

} // namespace debrief
