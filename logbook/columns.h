#pragma once
// The logbook's columns, in the order they are written: the one definition the trainer's
// writer, the logbook's reader and the debrief's progress share. First the columns of every
// flight, then for each criterion a verdict may hold its figure, its result and, for a few,
// a second figure: a drill of a new kind whose verdict brings a new criterion needs a row in
// CriterionColumns and nothing else here.
//
// A logbook is never rewritten, so columns are only ever added at the end (a new criterion's
// row goes last in the table): the rows and the header an older version wrote are read by
// position, their missing columns empty.

#include "judging/drill_criteria.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace logbook {

enum Column : size_t {
    Date,      // the flight's start, local: 2026-12-03
    Time,      // 14:05:09
    Drill,     // its name: vor-outbound
    Seed,      // the seed its start was drawn from
    Task,      // in words, as the trainer gave it
    Wind,      // calm, given or random (hidden until the flight ended)
    WindFrom,  // compass degrees; empty in calm air
    WindKnots, //
    Vor,       // the receiver: classic or standard
    Panel,     // the instrument panel and the hood; empty where the trainer has none to choose
    Hood,      //
    PassRate,  // passes a second the flight was judged at
    Seconds,   // the flight's length, from the first pass to the last
    Verdict,   // pass or fail
    Log,       // the flight log's and the link's files, when they were written
    Link,      //
    FixedColumnCount
};

inline constexpr std::array<std::string_view, FixedColumnCount> FixedColumnNames = {
    "date", "time",  "drill", "seed",     "task",    "wind",    "windFrom", "windKnots",
    "vor",  "panel", "hood",  "passRate", "seconds", "verdict", "log",      "link"};

// What a criterion's figure counts.
enum class Unit {
    Seconds,
    Degrees,
    Share,    // 0 to 1, of the time given with it in the verdict
    Count,    // circuits, turns
    MapUnits, // across a course line
    Dme,      // map units, shown as nautical miles on the DME (200 to one)
    None,     // a result without a figure (the hold's entry)
};

// A figure passes at least low and at most high (NaN: no limit that way); with tolerance, at
// most the verdict's own course tolerance, a radial's or a bearing's.
struct Limit {
    double low = NAN, high = NAN;
    bool tolerance = false;
};

struct CriterionColumn {
    judging::Criterion criterion;
    std::string_view name;  // the figure's column; name + "Result" holds pass or fail
    std::string_view label; // as the progress table and its picture name it
    Unit unit;
    Limit limit;
    std::string_view second = {}; // the column of a second figure (CriterionResult::second)
};

using judging::Criterion;
using judging::Limits;

inline constexpr CriterionColumn CriterionColumns[] = {
    {Criterion::Established,
     "established",
     "established after",
     Unit::Seconds,
     {.high = Limits.timeLimitSeconds}},
    {Criterion::InterceptAngle,
     "interceptAngle",
     "intercept angle",
     Unit::Degrees,
     {.low = double(Limits.interceptMin), .high = double(Limits.interceptMax)}},
    {Criterion::Overshoot, "overshoot", "overshoot", Unit::Degrees, {.tolerance = true}},
    {Criterion::OnCourse, "onCourse", "on course", Unit::Share, {.low = Limits.onCourseShare}},
    {Criterion::OverStation,
     "overStation",
     "over the station after",
     Unit::Seconds,
     {.high = Limits.timeLimitSeconds}},
    {Criterion::Entry, "entry", "entry by the sector rule", Unit::None, {}},
    {Criterion::Circuits,
     "circuits",
     "circuits",
     Unit::Count,
     {.low = double(Limits.holdCircuits)}},
    {Criterion::Turns, "turns", "turns the right way", Unit::Count, {}, "turnsFlown"},
    {Criterion::HoldingSide,
     "holdingSide",
     "across to the non-holding side",
     Unit::MapUnits,
     {.high = Limits.holdingSideMapUnits}},
    {Criterion::InboundLegs,
     "inboundLegs",
     "inbound legs",
     Unit::Seconds,
     {.low = Limits.legSeconds - Limits.legWithinSeconds,
      .high = Limits.legSeconds + Limits.legWithinSeconds},
     "longestInboundLeg"},
    {Criterion::InboundCourse,
     "inboundCourse",
     "on the inbound course",
     Unit::Share,
     {.low = Limits.onCourseShare}},
    {Criterion::OnArc,
     "onArc",
     "on the arc after",
     Unit::Seconds,
     {.high = Limits.timeLimitSeconds}},
    {Criterion::ArcTurnOn,
     "arcTurnOn",
     "past the arc turning onto it",
     Unit::Dme,
     {.high = Limits.arcPastMapUnits}},
    {Criterion::ArcBand, "arcBand", "in the DME band", Unit::Share, {.low = Limits.arcShare}},
    {Criterion::FinalOvershoot,
     "finalOvershoot",
     "overshoot of the last radial",
     Unit::Degrees,
     {.high = Limits.radialTolerance}},
    {Criterion::FinalCourse,
     "finalCourse",
     "on the last radial",
     Unit::Share,
     {.low = Limits.onCourseShare}},
};

// The column of a criterion; null for one the logbook has no column for.
inline const CriterionColumn* ColumnOf(judging::Criterion c) {
    for (const CriterionColumn& column : CriterionColumns)
        if (column.criterion == c) return &column;
    return nullptr;
}

// Every column's name in order: the fixed ones, then each criterion's.
const std::vector<std::string>& ColumnNames();
// Where a criterion's columns begin.
size_t FirstColumnOf(const CriterionColumn& column);

// The header line, names joined by commas, ending in a newline.
const std::string& HeaderLine();
// Whether a line (without its newline) is the header of a logbook of this version, an older
// one (fewer columns) or a newer one (more columns after these).
bool IsHeader(std::string_view line);

} // namespace logbook
