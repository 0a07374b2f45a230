// The logbook's rows and its reader: a verdict of every kind of drill as a row and back, the
// figures a flight never measured left empty, and logbooks whole, damaged, older and newer.
#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "judging/hold_kind.h"
#include "judging/intercept_kinds.h"
#include "logbook/columns.h"
#include "logbook/entry.h"
#include "logbook/reader.h"
#include "model/drill.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using testing_support::Kind;

namespace {

using judging::Criterion;
namespace criteria = judging::criteria;
using judging::CriterionResult;
using model::DrillKind;

// A drill's verdict with every criterion of its kind judged, each with a figure of its own
// and every other one failed.
judging::DrillVerdict JudgedVerdict(DrillKind kind) {
    // The start uses seed 7, as RecordOf does, so a verdict and a record of one kind describe the
    // same drill and a row's task can be compared with the record's.
    const model::DrillStart start = judging::DrillStartFor(kind, 7);
    judging::DrillVerdict v = judging::DrillJudge(start, 120).Verdict();
    // Figures follow the position, so a value read back under the wrong criterion shows up: the
    // third result (i = 2) passes with figure 3 and second figure 4, the fourth fails with 4 and
    // 5.
    for (size_t i = 0; i < v.results.size(); ++i) {
        CriterionResult& r = v.results[i];
        r.judged = true;
        r.passed = i % 2 == 0;
        r.figure = double(i + 1);
        // More than no time, because a share judged over 0 seconds counts as never measured and
        // its figure would be left empty.
        r.seconds = 20;
        r.second = r.figure + 1;
    }
    // The verdict as a whole fails whatever the single results say; Row overwrites this in its
    // entry when a caller wants a passed drill.
    v.passed = false;
    return v;
}

judging::DrillRecord RecordOf(DrillKind kind) {
    judging::DrillRecord r;
    r.drill = judging::DrillStartFor(kind, 7);
    r.seed = 7;
    r.wind = {200, 15};
    r.receiver = model::VorReceiver::Standard;
    r.panel = {true, true}; // quoted in the row for its comma
    r.hood = true;
    return r;
}

// Date, time and outcome are set after EntryOf so that they do not depend on its arguments or on
// JudgedVerdict's failed outcome. The criteria keep their alternating marks even when passed is
// true. The text ends with its newline, so rows can be joined straight after the header.
std::string Row(DrillKind kind, bool passed, double seconds = 60,
                const std::string& time = "10:00:00") {
    logbook::Entry e = logbook::EntryOf(RecordOf(kind), JudgedVerdict(kind), seconds, 0);
    e.date = "2026-03-01";
    e.time = time;
    e.passed = passed;
    return logbook::RowText(e);
}

} // namespace

TEST(LogbookRow, EveryKindsVerdictIsARowAndReadsBackCriterionByCriterion) {
    for (const DrillKind kind : judging::EveryDrillKind()) {
        SCOPED_TRACE(std::string(judging::DrillName(kind)));
        const judging::DrillVerdict verdict = JudgedVerdict(kind);
        // The third decimal of 123.456 is there to be lost: the row keeps hundredths of a second,
        // and 123.46 comes back.
        logbook::Entry made = logbook::EntryOf(RecordOf(kind), verdict, 123.456, 86400 * 400);
        // A comma and quotes in one field, which survive only if the writer quotes the field and
        // the reader undoes it.
        made.log = "/flights/a, \"first\".csv";
        const std::string row = logbook::RowText(made);
        ASSERT_EQ(row.back(), '\n');
        // The first newline is also the last character, so no field breaks the row over two lines;
        // the logbook is read line by line.
        ASSERT_EQ(row.find('\n'), row.size() - 1);

        logbook::Entry read;
        std::string reason;
        // ParseRow takes the line without its newline, and the number of fields to expect, here
        // all the columns of the current header.
        ASSERT_TRUE(logbook::ParseRow(row.substr(0, row.size() - 1), logbook::ColumnNames().size(),
                                      read, reason))
            << reason << "\n"
            << row;
        EXPECT_EQ(read.date, made.date);
        EXPECT_EQ(read.time, made.time);
        EXPECT_EQ(read.drill, kind);
        EXPECT_EQ(read.seed, 7u);
        EXPECT_EQ(read.task, judging::DrillTask(*RecordOf(kind).drill));
        EXPECT_EQ(read.wind.from, 200);
        EXPECT_EQ(read.wind.knots, 15);
        EXPECT_EQ(read.receiver, model::VorReceiver::Standard);
        EXPECT_EQ(read.panel, "hsi,rmi");
        EXPECT_EQ(read.hood, "yes");
        EXPECT_EQ(read.seconds, 123.46);
        EXPECT_FALSE(read.passed);
        EXPECT_EQ(read.log, made.log);
        // Every criterion the verdict holds that its kind names has its columns, whatever the
        // kind (a kind may judge one the logbook keeps no column for).
        const auto named = judging::KindOf(kind).procedure.Criteria();
        // The count catches criteria the row adds or drops; the loop below then compares those
        // present one by one.
        ASSERT_EQ(read.criteria.size(), named.size());
        for (const CriterionResult& r : verdict.results) {
            if (std::find(named.begin(), named.end(), r.criterion) == named.end()) continue;
            const logbook::CriterionColumn* column = logbook::ColumnOf(r.criterion);
            ASSERT_NE(column, nullptr) << r.criterion->name << " has no column";
            const logbook::CriterionEntry* c = read.Of(r.criterion);
            ASSERT_NE(c, nullptr) << column->name;
            EXPECT_EQ(c->passed, r.passed) << column->name;
            // A column without a unit carries a pass mark and no figure, so there is nothing
            // further to compare.
            if (column->unit == logbook::Unit::None) {
                EXPECT_FALSE(c->figure) << column->name;
                continue;
            }
            ASSERT_TRUE(c->figure) << column->name;
            // Half a hundredth is the most that rounding to two decimals can move a figure.
            EXPECT_NEAR(*c->figure, r.figure, 0.005) << column->name;
            EXPECT_EQ(c->second.has_value(), !column->second.empty()) << column->name;
        }
    }
}

TEST(LogbookRow, AFigureTheFlightNeverMeasuredIsLeftEmpty) {
    struct Case {
        const Criterion* criterion;
        // In the order criterion, judged, passed, figure, seconds: the zeros below are a figure of
        // 0, then the time it was measured over.
        CriterionResult result;
        bool written;
    };
    const Case cases[] = {
        // Never established: a time of 0 failed.
        {&criteria::Established, {&criteria::Established, true, false, 0, 0}, false},
        {&criteria::Established, {&criteria::Established, true, false, 190, 0}, true},
        {&criteria::Overshoot, {&criteria::Overshoot, true, true, 0, 0}, true},
        // A share of no time, and one of some time that failed at 0.
        {&criteria::OnCourse, {&criteria::OnCourse, true, false, 0, 0}, false},
        {&criteria::OnCourse, {&criteria::OnCourse, true, false, 0, 12}, true},
        // A count is one at 0 too; a criterion that does not apply has none.
        {&criteria::Circuits, {&criteria::Circuits, true, false, 0, 0}, true},
        {&criteria::InterceptAngle, {&criteria::InterceptAngle, false, true, 38, 0}, false},
        {&criteria::Entry, {&criteria::Entry, true, true, 0, 0}, false},
    };
    for (const Case& c : cases) {
        judging::DrillVerdict v{};
        // One result in the verdict gives one criterion in the entry, so index 0 below is the case
        // under test.
        v.results = {c.result};
        const logbook::Entry e = logbook::EntryOf(RecordOf(Kind("vor-outbound")), v, 1, 0);
        ASSERT_EQ(e.criteria.size(), 1u);
        EXPECT_EQ(e.criteria[0].figure.has_value(), c.written)
            << e.criteria[0].column->name << " " << c.result.figure;
        // The pass mark is kept even where the figure is left empty.
        EXPECT_EQ(e.criteria[0].passed, c.result.passed);
    }
}

namespace {

// The header cut after a column, as a version that knew no more columns wrote it, or a row cut
// to as many fields; without its newline.
std::string Cut(const std::string& line, size_t fields) {
    // Ends on the separator after the last field wanted, which the result leaves out: two fields
    // of "a,b,c" give "a,b", with at stopping at 3. The line must have at least as many fields as
    // asked for, since stepping past its end would make substr throw.
    size_t at = 0;
    for (size_t i = 0; i < fields; ++i) {
        // Fields written by Row hold a quoted task with commas: skip over quotes.
        bool quoted = false;
        while (at < line.size() && (quoted || (line[at] != ',' && line[at] != '\n'))) {
            // A doubled quote inside a quoted field flips this twice and so leaves the field open,
            // as it should.
            if (line[at] == '"') quoted = !quoted;
            ++at;
        }
        if (i + 1 < fields) ++at;
    }
    return line.substr(0, at);
}

struct Book {
    const char* name;
    std::string text;
    size_t entries;
    std::vector<uint64_t> damaged; // line numbers
};

} // namespace

TEST(LogbookReader, ReadsEveryWholeRowAndTellsEachDamagedLineByItsNumber) {
    const std::string& header = logbook::HeaderLine();
    const std::string a = Row(Kind("vor-outbound"), true), b = Row(Kind("hold"), false),
                      c = Row(Kind("dme-arc"), true), d = Row(Kind("station-passage"), true);
    // An older version: its columns up to the intercepts' last.
    const size_t older = logbook::FirstColumnOf(*logbook::ColumnOf(&criteria::OverStation));
    std::string crlf;
    for (const char ch : header + a) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::string unknown = a;
    // The count is the length of "vor-outbound"; the rest of the row stays whole, leaving the
    // drill's name as its fault.
    unknown.replace(unknown.find("vor-outbound"), 12, "ils-approach");
    const std::string newer = header.substr(0, header.size() - 1) + ",altitude\n";
    // Damage stays within its line: after a foreign line or an open quote the next row is still
    // read. An extra field is damage under the current header but accepted when the header names a
    // column for it, even an unknown one. Blank lines are neither entries nor damage, and a UTF-8
    // byte order mark or CR LF line ends do no harm.
    const Book books[] = {
        {"Empty", "", 0, {}},
        {"HeaderOnly", header, 0, {}},
        {"OneRow", header + a, 1, {}},
        {"ManyKinds", header + a + b + c + d, 4, {}},
        {"TornLastLine", header + a + b + c.substr(0, c.size() / 2), 2, {4}},
        {"ForeignLine", header + a + "Tuesday: remember the hood\n" + b, 2, {3}},
        {"UnknownDrill", header + a + unknown, 1, {3}},
        {"BadFigure", header + Cut(a, older - 2) + ",soon,pass\n", 0, {2}},
        {"OpenQuote", header + "2026-03-01,10:00:00,hold,1,\"hold at\n" + a, 1, {2}},
        {"TooManyFields", header + a.substr(0, a.size() - 1) + ",extra\n", 0, {2}},
        {"BlankLines", header + "\n" + a + "\n" + b, 2, {}},
        {"OlderVersion",
         Cut(header, older) + "\n" + Cut(a, older) + "\n" + Cut(d, older) + "\n",
         2,
         {}},
        {"NewerVersion", newer + a.substr(0, a.size() - 1) + ",1500\n", 1, {}},
        {"SpreadsheetCrLfAndMark", "\xEF\xBB\xBF" + crlf, 1, {}},
    };
    for (const Book& book : books) {
        SCOPED_TRACE(book.name);
        logbook::Logbook read;
        std::string error;
        // Damaged rows do not make the reading fail, nor does an empty text; failure is kept for a
        // first line that is no header.
        ASSERT_TRUE(logbook::ParseLogbook(book.text, read, error)) << error;
        EXPECT_EQ(read.entries.size(), book.entries);
        std::vector<uint64_t> lines;
        for (const logbook::DamagedLine& line : read.damaged) lines.push_back(line.line);
        EXPECT_EQ(lines, book.damaged);
    }
}

TEST(LogbookReader, AnOlderRowHasTheCriteriaItsVersionKnewAndNoMore) {
    const size_t older = logbook::FirstColumnOf(*logbook::ColumnOf(&criteria::OverStation));
    const std::string row = Row(Kind("vor-outbound"), true);
    logbook::Logbook read;
    std::string error;
    // Header and row are cut to the same number of fields, since a row is measured against the
    // header of its own logbook.
    ASSERT_TRUE(logbook::ParseLogbook(
        Cut(logbook::HeaderLine(), older) + "\n" + Cut(row, older) + "\n", read, error));
    ASSERT_EQ(read.entries.size(), 1u);
    const logbook::Entry& e = read.entries[0];
    EXPECT_EQ(e.criteria.size(), 4u);
    ASSERT_TRUE(e.Of(&criteria::OnCourse));
    // These marks come from JudgedVerdict's alternation, not from the true given to Row, which
    // sets the outcome of the whole drill.
    EXPECT_TRUE(e.Of(&criteria::Established)->passed);
    EXPECT_FALSE(e.Of(&criteria::InterceptAngle)->passed);
}

TEST(LogbookReader, ATextWhoseFirstLineIsNoHeaderIsNoLogbook) {
    // Another table, a row with no header above it, and a header that breaks off after three
    // columns. The last marks the limit of what passes for an older version.
    for (const std::string& text : {std::string("pass,key,aircraftX\n0,,50\n"),
                                    Row(Kind("hold"), true), std::string("date,time,drill\n")}) {
        logbook::Logbook read;
        std::string error;
        EXPECT_FALSE(logbook::ParseLogbook(text, read, error)) << text;
        EXPECT_EQ(error, "its first line is not a logbook's header");
    }
}
