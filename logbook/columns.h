#pragma once
// The logbook's columns, in the order they are written: the one definition the trainer's
// writer, the logbook's reader and the debrief's progress share. First the columns of every
// flight, then for each criterion a verdict may hold its figure, its result and, for a few,
// a second figure: a drill of a new kind whose verdict brings a new criterion brings its
// columns with it, and needs nothing here.
//
// A logbook is never rewritten, so columns are only ever added at the end (a new kind's row goes
// last in the table of kinds): the rows and the header an older version wrote are read by
// position, their missing columns empty.

#include "judging/drill_criteria.h"

#include <array>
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

// A criterion's columns are those of its definition (judging::Criterion): its figure's name,
// its label, its unit and its limit.
using CriterionColumn = judging::Criterion;
using judging::Limit;
using judging::Unit;

// Every criterion a kind of drill judges, each once, in the order of the table of kinds
// (judging/drill_kinds.h) and of each kind's verdict: the columns after the fixed ones. The
// table only ever grows at its end, and so do the columns.
const std::vector<const CriterionColumn*>& CriterionColumns();

// The column of a criterion; null for one the logbook has no column for.
const CriterionColumn* ColumnOf(const judging::Criterion* criterion);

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
