#pragma once
// A student's progress from the logbook, drill by drill in the order of the syllabus: flights
// and passes, the share of the last ten passed, the trials to criterion (the flight on which
// three passes in a row were first flown), each criterion's best and last figure against its
// limit, the time flown; and the drill to fly next. Worked out from the logbook's columns
// alone, whatever criteria a drill's verdict holds.

#include "logbook/columns.h"
#include "logbook/reader.h"
#include "model/drill.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace debrief {

// The order a student learns the drills in, by their place in the syllabus (judging's table of
// kinds): the intercepts, the station passage, the hold, the DME arc.
std::vector<model::DrillKind> SyllabusOrder();

// Passes in a row that make a drill learnt ("three in a row" in what is shown).
inline constexpr int PassesToCriterion = 3;

// One flight's figure on a criterion.
struct FlightFigure {
    int flight; // counted from 1 in the drill's own flights
    bool passed;
    std::optional<double> figure; // empty: the flight gave none
};

struct CriterionProgress {
    const logbook::CriterionColumn* column = nullptr;
    double low = NAN, high = NAN; // the limit, the verdict's tolerance put in; NaN: none that way
    std::optional<double> best, last, lastSecond;
    bool lastPassed = false;
    bool flown = false; // any flight judged it
    std::vector<FlightFigure> flights;
};

struct KindProgress {
    model::DrillKind kind;
    int flights = 0, passes = 0;
    int recent = 0, recentPassed = 0; // of the last ten flights, or as many as there are
    int criterionFlight = 0;          // the flight that made three passes in a row; 0: not yet
    int streak = 0;                   // passes in a row at the end
    double seconds = 0;
    std::string lastFlown; // date and time of the last flight
    std::vector<bool> verdicts;
    std::vector<CriterionProgress> criteria; // in the verdict's order
};

struct Progress {
    int flights = 0;
    double seconds = 0;
    std::string first, last;         // dates of the first and last flights
    std::vector<KindProgress> kinds; // every kind, in the syllabus's order
    model::DrillKind next{};
    std::string why; // why that one is next
};

Progress ProgressOf(const logbook::Logbook& book);

// The progress as the terminal and the page show it: the drills' table, each flown drill's
// criteria, and last "Next drill: NAME ..." with the reason.
std::vector<std::string> ProgressLines(const Progress& progress, const std::string& name);

// "1 flight", "7 flights".
std::string FlightsText(int n);

// A figure in its unit as a pilot reads it: "0:32", "45 degrees", "96.3%", "0.05 on the DME";
// with a second figure "4 of 4" turns, "0:59 to 1:02" legs.
std::string FigureText(const logbook::CriterionColumn& column, double figure,
                       std::optional<double> second = std::nullopt);
// A time flown in hours, minutes and seconds: "0:18:45".
std::string DurationText(double seconds);
// A limit: "at most 3:00", "at least 90%", "20 to 90 degrees"; empty for none.
std::string LimitText(const CriterionProgress& criterion);

} // namespace debrief
