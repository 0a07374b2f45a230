/*
 * Folds the logbook's entries into figures for each drill, then turns those into lines of text.
 * ProgressOf first lays out a record for every kind in SyllabusOrder, limits included, then walks
 * the entries once in the order they are stored, and last chooses the drill to fly next. Streaks,
 * first and last dates and last figures all hang on that order, since nothing here sorts the
 * entries. ProgressLines reads the finished Progress alone, so a figure to be shown has to be
 * worked out in ProgressOf first.
 */
#include "debrief/logbook_progress.h"

#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "model/dme_arc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace debrief {

namespace {

using logbook::CriterionColumn;
using logbook::Unit;

// Which figure is the best: the lowest under a limit above, the highest over one below, the
// one nearest the middle between two; none without a limit.
bool Better(const CriterionProgress& c, double a, double b) {
    // NaN marks a side without a limit, and it compares false with everything, so both sides are
    // tested with isnan.
    const bool low = !std::isnan(c.low), high = !std::isnan(c.high);
    if (low && high) {
        // Between 20 and 90 the middle is 55, so 50 beats 70, being 5 away rather than 15. A tie
        // answers false, and the earlier figure stays the best.
        const double middle = (c.low + c.high) / 2;
        return std::fabs(a - middle) < std::fabs(b - middle);
    }
    // With neither limit this would fall through to the highest, so ProgressOf asks only when
    // there is a limit.
    return high ? a < b : a > b;
}

// Text longer than the width is kept whole rather than cut, and pushes the rest of its line to the
// right.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

std::string RightAligned(const std::string& text, size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Why a drill is next: what its flights so far come to.
std::string Standing(const KindProgress& k) {
    // Answered first, so that a drill never flown doesn't read "0 flights, 0 passed".
    if (k.flights == 0) return "not flown yet";
    std::string text = FlightsText(k.flights) + ", " + std::to_string(k.passes) + " passed";
    // Five flights with three passes, the last two of them together, read "5 flights, 3 passed,
    // the last 2 in a row". After a failure the streak is 0 and the phrase is left out.
    if (k.streak > 0)
        text += ", the last " + (k.streak == 1 ? std::string("one") : std::to_string(k.streak)) +
                " in a row";
    return text;
}

} // namespace

std::vector<model::DrillKind> SyllabusOrder() {
    // The comparison below is strict, so a kind stops moving as soon as it meets one at the same
    // place; with <= the equals would change places.
    std::vector<model::DrillKind> kinds = judging::EveryDrillKind();
    // Kinds at the same place keep the table's order: sorted by insertion, the table being
    // short (and the page without the library's stable sort).
    for (size_t i = 1; i < kinds.size(); ++i)
        for (size_t j = i;
             j > 0 && judging::KindOf(kinds[j]).syllabus < judging::KindOf(kinds[j - 1]).syllabus;
             --j)
            std::swap(kinds[j], kinds[j - 1]);
    return kinds;
}

std::string FlightsText(int n) {
    return std::to_string(n) + (n == 1 ? " flight" : " flights");
}

// A logbook may hold any length a row can say; beyond some thirty million years it reads as
// that much, rather than as a number the conversion cannot hold.
constexpr double MostSecondsTold = 1e15;

// The fraction of a second is dropped, not rounded: 1125.9 gives "0:18:45". Zero, negative and NaN
// all fail the test for more than 0 and read "0:00:00"; a negative or NaN must not reach the
// conversion to unsigned.
std::string DurationText(double seconds) {
    const auto s =
        static_cast<unsigned long long>(seconds > 0 ? std::min(seconds, MostSecondsTold) : 0);
    char text[48];
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string FigureText(const CriterionColumn& c, double v, std::optional<double> second) {
    // A second figure: the turns flown of which the first the right way, the longest leg
    // beside the shortest.
    if (second && c.unit == Unit::Count) return FigureText(c, v) + " of " + FigureText(c, *second);
    // The two are compared as they print, not as numbers, so figures that differ only beyond the
    // digits shown appear once. The inner calls pass no second figure, which ends the recursion.
    if (second && FigureText(c, *second) != FigureText(c, v))
        return FigureText(c, v) + " to " + FigureText(c, *second);
    switch (c.unit) {
    case Unit::Seconds: return judging::SecondsAsTime(v);
    case Unit::Degrees: return logbook::ShortNumber(v, 2) + " degrees";
    // A share is kept as a fraction of one: 0.963 reads "96.3%".
    case Unit::Share: return logbook::ShortNumber(v * 100, 1) + "%";
    case Unit::Count: return logbook::ShortNumber(v, 0);
    case Unit::MapUnits: return logbook::ShortNumber(v, 0) + " map units";
    case Unit::Feet: return logbook::ShortNumber(v, 0) + " ft";
    case Unit::Dme: {
        char text[32];
        // Ten times the map units of a tenth make those of one whole unit on the DME, which is
        // what the figure is divided by.
        std::snprintf(text, sizeof text, "%.2f on the DME", v / (10 * model::MapUnitsPerDmeTenth));
        return text;
    }
    case Unit::None: break;
    }
    return {};
}

std::string LimitText(const CriterionProgress& c) {
    const bool low = !std::isnan(c.low), high = !std::isnan(c.high);
    if (low && high) {
        // "20 to 90 degrees": the unit once, after the second figure.
        std::string first = FigureText(*c.column, c.low);
        const std::string second = FigureText(*c.column, c.high);
        const size_t space = first.find(' ');
        // "20 degrees" and "90 degrees" both end in " degrees", so the first is cut to "20".
        // Figures without a space, such as times and percentages, fail the first test and stay
        // whole.
        if (space != std::string::npos && second.substr(second.find(' ')) == first.substr(space))
            first.resize(space);
        return first + " to " + second;
    }
    if (high) return "at most " + FigureText(*c.column, c.high);
    if (low) return "at least " + FigureText(*c.column, c.low);
    return {};
}

// The kinds are laid out before an entry is read, so a drill never flown still has its record,
// with its limits and zero counts.
Progress ProgressOf(const logbook::Logbook& book) {
    Progress p;
    for (const model::DrillKind kind : SyllabusOrder()) {
        KindProgress k;
        k.kind = kind;
        const judging::DrillProcedure& procedure = judging::KindOf(kind).procedure;
        for (const judging::Criterion* criterion : procedure.Criteria()) {
            const CriterionColumn* column = logbook::ColumnOf(criterion);
            // A criterion the logbook has no column for is left out of the progress altogether.
            if (!column) continue;
            CriterionProgress c;
            c.column = column;
            c.low = column->limit.low;
            // Where the column says the limit is the tolerance, the upper limit comes from the
            // drill's own procedure rather than from the column.
            c.high = column->limit.tolerance ? procedure.Tolerance() : column->limit.high;
            k.criteria.push_back(c);
        }
        p.kinds.push_back(k);
    }
    for (const logbook::Entry& e : book.entries) {
        // The result is used without a test for the end, so p.kinds must hold every kind an entry
        // can name; SyllabusOrder builds it from EveryDrillKind.
        KindProgress& k = *std::find_if(p.kinds.begin(), p.kinds.end(),
                                        [&](const KindProgress& x) { return x.kind == e.drill; });
        // Counted before the criteria are read, so that the first flight's figures carry the
        // number 1.
        ++k.flights;
        k.verdicts.push_back(e.passed);
        k.passes += e.passed;
        // Pass, pass, fail, pass gives 1, 2, 0, 1.
        k.streak = e.passed ? k.streak + 1 : 0;
        // Set once and never cleared: a later failure doesn't unlearn the drill. A fail followed
        // by three passes sets it to 4.
        if (k.streak == PassesToCriterion && !k.criterionFlight) k.criterionFlight = k.flights;
        k.seconds += e.seconds;
        k.lastFlown = e.date + " " + e.time;
        for (CriterionProgress& c : k.criteria) {
            const logbook::CriterionEntry* figure = e.Of(c.column);
            // An entry without this criterion leaves the last figure and verdict of an earlier
            // flight standing.
            if (!figure) continue;
            c.flown = true;
            c.flights.push_back({k.flights, figure->passed, figure->figure});
            // Overwritten even when the flight gave no figure, so the last figure and the last
            // verdict belong to the same flight.
            c.last = figure->figure;
            c.lastSecond = figure->second;
            c.lastPassed = figure->passed;
            // There is a best only where the figure, its unit and a limit all exist; without a
            // limit no direction counts as better.
            if (figure->figure && c.column->unit != Unit::None &&
                (!std::isnan(c.low) || !std::isnan(c.high)) &&
                (!c.best || Better(c, *figure->figure, *c.best)))
                c.best = figure->figure;
        }
        ++p.flights;
        p.seconds += e.seconds;
        if (p.first.empty()) p.first = e.date;
        p.last = e.date;
    }
    for (KindProgress& k : p.kinds) {
        // With three flights the recent ones are three, with none the range is empty. Each flight
        // adds one verdict, so stepping back from the end stays inside the vector.
        k.recent = std::min<int>(10, k.flights);
        k.recentPassed = int(std::count(k.verdicts.end() - k.recent, k.verdicts.end(), true));
    }

    // The first kind of the syllabus not yet learnt; when every one is, the one flown longest
    // ago, to keep it fresh.
    const KindProgress* next = nullptr;
    for (const KindProgress& k : p.kinds)
        if (!k.criterionFlight) {
            // The kinds are in the syllabus's order, so the first match is the earliest drill
            // still to learn.
            next = &k;
            break;
        }
    if (next) {
        p.why = "the first drill of the syllabus not yet passed three times in a row (" +
                Standing(*next) + ")";
    } else {
        // Reached only when every kind has its three passes, so each has been flown and has a
        // lastFlown. Those are compared as text, which relies on dates and times written so that
        // they sort by age; a tie keeps the earlier kind in the syllabus.
        next = &p.kinds.front();
        for (const KindProgress& k : p.kinds)
            if (k.lastFlown < next->lastFlown) next = &k;
        p.why = "every drill has been passed three times in a row; this one was flown longest "
                "ago, on " +
                next->lastFlown;
    }
    p.next = next->kind;
    return p;
}

std::vector<std::string> ProgressLines(const Progress& p, const std::string& name) {
    std::vector<std::string> lines;
    if (p.flights == 0) {
        lines.push_back("Logbook " + name + ": no flights yet.");
    } else {
        lines.push_back("Logbook " + name + ": " + FlightsText(p.flights) + " from " + p.first +
                        " to " + p.last + ", " + DurationText(p.seconds) + " flown.");
    }
    lines.push_back("");
    lines.push_back("drill              flights  passed  last ten  three in a row  time flown");
    for (const KindProgress& k : p.kinds) {
        std::string line = Padded(std::string(judging::DrillName(k.kind)), 17);
        line += RightAligned(std::to_string(k.flights), 8);
        // A drill not flown shows its name and 0, the other columns left empty.
        if (k.flights) {
            line += RightAligned(std::to_string(k.passes), 8);
            line += RightAligned(std::to_string(k.recentPassed) + " of " + std::to_string(k.recent),
                                 10);
            line +=
                "  " + Padded(k.criterionFlight ? "on flight " + std::to_string(k.criterionFlight)
                                                : std::string("not yet"),
                              14);
            line += RightAligned(DurationText(k.seconds), 10);
        }
        lines.push_back(line);
    }
    for (const KindProgress& k : p.kinds) {
        // A kind whose criteria the logbook keeps no column for has its verdicts alone, above.
        if (!k.flights || k.criteria.empty()) continue;
        lines.push_back("");
        lines.push_back(Padded(std::string(judging::DrillName(k.kind)), 34) + Padded("limit", 26) +
                        Padded("best", 16) + "last");
        for (const CriterionProgress& c : k.criteria) {
            // A criterion no flight has judged gets no row, although its limit is known.
            if (!c.flown) continue;
            const std::string best = c.best ? FigureText(*c.column, *c.best) : "";
            std::string last = c.lastPassed ? "pass" : "fail";
            // A verdict without a figure stands alone as "pass" or "fail"; with a pair of counts
            // it reads like "pass  4 of 4".
            if (c.last) last += "  " + FigureText(*c.column, *c.last, c.lastSecond);
            lines.push_back("  " + Padded(std::string(c.column->label), 32) +
                            Padded(LimitText(c), 26) + Padded(best, 18) + last);
        }
    }
    lines.push_back("");
    lines.push_back("Next drill: " + std::string(judging::DrillName(p.next)) + ", " + p.why + ".");
    return lines;
}

} // namespace debrief
