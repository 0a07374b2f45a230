// The progress in a logbook: for a table of logbooks, each drill's flights, passes, last ten,
// trials to criterion, best and last figures and time flown, against figures worked out here
// from the flights written into them; the drill suggested next; and the debrief's --logbook.
#include "debrief/logbook_progress.h"
#include "judging/drill_kinds.h"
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
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using testing_support::Kind;

namespace {

using judging::Criterion;
namespace criteria = judging::criteria;
using model::DrillKind;
using testing_support::RunBinary;

// The order the drills are learnt in.
const DrillKind Order[] = {Kind("vor-outbound"),    Kind("vor-inbound"), Kind("adf-inbound"),
                           Kind("station-passage"), Kind("hold"),        Kind("dme-arc")};

// One flight as the tests describe it. RowOf writes it into a logbook row and ExpectedOf counts it
// straight from here, so the reader and the progress are checked against figures that never passed
// through them.
struct Flight {
    DrillKind kind;
    bool passed;
    double seconds;
    double figure;        // every criterion's, as its unit counts it (a share: figure / 100)
    bool measured = true; // false: no figure at all, as never established
};

// A figure of 17 is written as 0.17 in a share's column and as 17 in the others. The test divides
// by 100 in the same way when it compares a share.
double FigureIn(const logbook::CriterionColumn& c, double figure) {
    return c.unit == logbook::Unit::Share ? figure / 100 : figure;
}

// The flight's row, the nth of the logbook (its date and time go up with n).
std::string RowOf(const Flight& f, int n) {
    logbook::Entry e;
    char text[32];
    // 24 flights a day, one an hour: n = 30 is 06:00 on 2026-03-02. The month holds n up to 743.
    std::snprintf(text, sizeof text, "2026-03-%02d", 1 + n / 24);
    e.date = text;
    std::snprintf(text, sizeof text, "%02d:00:00", n % 24);
    e.time = text;
    e.drill = f.kind;
    e.seed = uint64_t(n);
    e.passed = f.passed;
    e.seconds = f.seconds;
    // A judge that has taken no flight still lists the criteria of its kind, and only that list is
    // used. Its own verdict is ignored: each criterion is written as passed or failed with the
    // flight.
    const auto verdict = judging::DrillJudge(judging::DrillStartFor(f.kind, 1), 120).Verdict();
    for (const judging::CriterionResult& r : verdict.results) {
        const logbook::CriterionColumn* c = logbook::ColumnOf(r.criterion);
        if (!c) continue; // one the logbook keeps no column for
        logbook::CriterionEntry entry{c, f.passed, std::nullopt, std::nullopt};
        // An unmeasured flight keeps its criteria in the row but leaves their figures empty, which
        // is how a flight never established differs from one with a figure of zero.
        if (f.measured && c->unit != logbook::Unit::None) entry.figure = FigureIn(*c, f.figure);
        e.criteria.push_back(entry);
    }
    return logbook::RowText(e);
}

// A flight's place in the list is its number, so the rows stand in order of date and time whatever
// number Pattern gave it for its figures.
std::string Text(const std::vector<Flight>& flights) {
    std::string text = logbook::HeaderLine();
    for (size_t i = 0; i < flights.size(); ++i) text += RowOf(flights[i], int(i));
    return text;
}

// A varied figure for the nth flight.
double Varied(int n) {
    // Runs over 10 to 22 without rising or falling steadily (10, 17, 11, 18 for n = 0 to 3), so
    // the best figure is not simply the first or the last. Thirteen flights in a row get thirteen
    // different figures.
    return 10 + (n * 7) % 13;
}

// One flight for each letter: P passed, F failed with a figure, x failed with none. The from
// number shifts the figures and the seconds, so that kinds mixed in one logbook have different
// ones and a flight counted under the wrong kind shows.
std::vector<Flight> Pattern(DrillKind kind, const std::string& verdicts, int from = 0) {
    std::vector<Flight> flights;
    for (const char v : verdicts) {
        const int n = from + int(flights.size());
        flights.push_back({kind, v == 'P', 30.0 + n, Varied(n), v != 'x'});
    }
    return flights;
}

// Deals one flight from each kind in turn, keeping each kind's own order; a kind that runs out is
// passed over. PPPF and F come out as first, second, first, first, first. The lists are taken by
// value because they are emptied on the way.
std::vector<Flight> Interleaved(std::vector<std::vector<Flight>> kinds) {
    std::vector<Flight> all;
    for (bool more = true; more;) {
        more = false;
        for (auto& k : kinds) {
            if (k.empty()) continue;
            all.push_back(k.front());
            k.erase(k.begin());
            more = true;
        }
    }
    return all;
}

// What the progress must say of one kind, worked out from its flights in order.
struct Expected {
    // At most ten flights count as recent. The criterionFlight is numbered from 1 within the
    // drill's own flights, which leaves 0 to mean that three passes in a row never came.
    int flights = 0, passes = 0, recent = 0, recentPassed = 0, criterionFlight = 0;
    double seconds = 0;
    std::optional<double> lastEstablished, bestEstablished, bestOnCourse, bestAngle;
};

// Picks out the kind's flights first, so flights of other drills in between neither break a run of
// passes nor use up places in the last ten.
Expected ExpectedOf(const std::vector<Flight>& all, DrillKind kind) {
    std::vector<Flight> own;
    for (const Flight& f : all)
        if (f.kind == kind) own.push_back(f);
    Expected x;
    x.flights = int(own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        const Flight& f = own[i];
        x.passes += f.passed;
        x.seconds += f.seconds;
        // Written as a sum because size() - 10 would wrap round for fewer than ten flights. With
        // 20 flights it takes indices 10 to 19; with 4 it takes them all.
        if (i + 10 >= own.size()) {
            ++x.recent;
            x.recentPassed += f.passed;
        }
        // Only the first run counts, and the flight that completes it is the one named: PPFPPP
        // gives 6, and FPPxPPFPP gives 0. The i >= 2 test also keeps the two look-backs inside the
        // list.
        if (!x.criterionFlight && i >= 2 && own[i].passed && own[i - 1].passed && own[i - 2].passed)
            x.criterionFlight = int(i) + 1;
        // Set anew for each flight, also to nothing, so this is the last flight's figure and not
        // the last one measured. The bests below pass over unmeasured flights instead.
        x.lastEstablished = f.measured ? std::optional<double>(f.figure) : std::nullopt;
        if (!f.measured) continue;
        // Established: the soonest; on course: the most; the angle: nearest the middle of 20
        // to 90.
        if (!x.bestEstablished || f.figure < *x.bestEstablished) x.bestEstablished = f.figure;
        if (!x.bestOnCourse || f.figure > *x.bestOnCourse) x.bestOnCourse = f.figure;
        if (!x.bestAngle || std::fabs(f.figure - 55) < std::fabs(*x.bestAngle - 55))
            x.bestAngle = f.figure;
    }
    return x;
}

// Criteria are compared by address, so c must be the very object the progress points to, such as
// criteria::OnCourse. Null means that the drill has no such criterion, and callers test for that
// unless they took c from the same list.
const debrief::CriterionProgress* Of(const debrief::KindProgress& k, const Criterion* c) {
    for (const debrief::CriterionProgress& p : k.criteria)
        if (p.column == c) return &p;
    return nullptr;
}

// A logbook's text beside what must be read from it; damaged is the number of lines the reader has
// to leave out while still taking the rest.
struct Book {
    const char* name;
    std::vector<Flight> flights; // those the logbook holds whole
    std::string text;
    size_t damaged;
};

std::vector<Book> Books() {
    const auto many = Interleaved(
        {Pattern(Kind("vor-outbound"), "FPPxPPFPP"), Pattern(Kind("vor-inbound"), "PFPPF", 20),
         Pattern(Kind("station-passage"), "PPP", 40), Pattern(Kind("hold"), "xF", 60),
         Pattern(Kind("dme-arc"), "P", 80)});
    const auto intercepts = Interleaved(
        {Pattern(Kind("vor-outbound"), "PPFPPP"), Pattern(Kind("adf-inbound"), "FFP", 30)});
    // An older version's: the columns up to the intercepts' last, rows cut as long.
    const size_t older = logbook::FirstColumnOf(*logbook::ColumnOf(&criteria::OverStation));
    const std::string full = Text(intercepts);
    std::string olderText;
    for (size_t start = 0, end; (end = full.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string row = full.substr(start, end - start);
        size_t at = 0;
        for (size_t field = 0; field < older; ++field) {
            // A comma inside quotes does not end a field, and a doubled quote flips the state
            // twice and so leaves it as it was. With two columns kept, a,"b,c",d is cut to
            // a,"b,c".
            bool quoted = false;
            while (at < row.size() && (quoted || row[at] != ',')) quoted ^= row[at++] == '"';
            // Steps over the comma between kept fields but not the one after the last, so the cut
            // row has no empty field at its end.
            if (field + 1 < older) ++at;
        }
        olderText += row.substr(0, at) + "\n";
    }
    const std::string manyText = Text(many);
    // The start of the first line after a third of the text, so the foreign line goes in between
    // two whole rows and spoils neither.
    const size_t third = manyText.find('\n', manyText.size() / 3) + 1;
    return {
        {"Empty", {}, "", 0},
        {"OneRow", Pattern(Kind("hold"), "P"), Text(Pattern(Kind("hold"), "P")), 0},
        {"ManyKinds", many, manyText, 0},
        {"TornLastLine", many, manyText + RowOf(many[0], 99).substr(0, 50), 1},
        {"ForeignLine", many,
         manyText.substr(0, third) + "flown with the instructor\n" + manyText.substr(third), 1},
        {"OlderVersion", intercepts, olderText, 0},
        {"LongRun", Pattern(Kind("vor-outbound"), "FFFFFPPFPFFFPPFPPFFP"),
         Text(Pattern(Kind("vor-outbound"), "FFFFFPPFPFFFPPFPPFFP")), 0},
    };
}

} // namespace

// Each logbook is parsed from text and its progress set against ExpectedOf, kind by kind. Damaged
// lines must be counted apart and must not change a drill's figures. An empty text, without even a
// header, has to parse as a logbook with no flights.
TEST(LogbookProgress, EachDrillsFiguresAreThoseOfItsFlights) {
    for (const Book& book : Books()) {
        SCOPED_TRACE(book.name);
        logbook::Logbook read;
        std::string error;
        ASSERT_TRUE(logbook::ParseLogbook(book.text, read, error)) << error;
        EXPECT_EQ(read.damaged.size(), book.damaged);
        const debrief::Progress p = debrief::ProgressOf(read);
        EXPECT_EQ(p.flights, int(book.flights.size()));
        // The progress may hold more kinds than Order does, but it has to begin with these, in
        // this order.
        ASSERT_GE(p.kinds.size(), std::size(Order));
        for (size_t i = 0; i < std::size(Order); ++i) {
            const debrief::KindProgress& k = p.kinds[i];
            SCOPED_TRACE(std::string(judging::DrillName(Order[i])));
            ASSERT_EQ(k.kind, Order[i]);
            const Expected x = ExpectedOf(book.flights, k.kind);
            EXPECT_EQ(k.flights, x.flights);
            EXPECT_EQ(k.passes, x.passes);
            EXPECT_EQ(k.recent, x.recent);
            EXPECT_EQ(k.recentPassed, x.recentPassed);
            EXPECT_EQ(k.criterionFlight, x.criterionFlight);
            EXPECT_DOUBLE_EQ(k.seconds, x.seconds);
            // A drill never flown has had its zero counts checked by now; the criteria are looked
            // at only where there are flights to give them figures.
            if (!x.flights) continue;
            const Criterion* first = k.criteria.front().column;
            const debrief::CriterionProgress* time = Of(k, first);
            // Compared exactly, so a figure must come back from the logbook's text as the same
            // number that was written.
            EXPECT_EQ(time->last, x.lastEstablished);
            EXPECT_EQ(time->best, x.bestEstablished);
            if (const auto* share = Of(k, &criteria::OnCourse)) {
                EXPECT_EQ(share->best,
                          x.bestOnCourse ? std::optional(*x.bestOnCourse / 100) : std::nullopt);
            }
            if (const auto* angle = Of(k, &criteria::InterceptAngle)) {
                EXPECT_EQ(angle->best, x.bestAngle);
            }
        }
    }
}

// The suggestion goes by the syllabus and not by the latest flight. Each reason is looked for as a
// part of the sentence, so the wording around it is free to change.
TEST(LogbookProgress, TheNextDrillIsTheFirstNotYetPassedThreeTimesInARow) {
    const struct {
        const char* name;
        std::vector<Flight> flights;
        DrillKind next;
        const char* why;
    } cases[] = {
        {"Nothing flown", {}, Kind("vor-outbound"), "not flown yet"},
        {"Passed twice", Pattern(Kind("vor-outbound"), "FPP"), Kind("vor-outbound"),
         "3 flights, 2 passed, the last 2 in a row"},
        {"The first learnt", Pattern(Kind("vor-outbound"), "PPP"), Kind("vor-inbound"),
         "not flown yet"},
        // Three in a row once is learnt, whatever came after.
        {"Learnt, then failed",
         Interleaved({Pattern(Kind("vor-outbound"), "PPPF"), Pattern(Kind("vor-inbound"), "F")}),
         Kind("vor-inbound"), "1 flight, 0 passed"},
        {"A later one learnt first", Pattern(Kind("hold"), "PPP"), Kind("vor-outbound"),
         "not flown yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logbook::Logbook read;
        std::string error;
        ASSERT_TRUE(logbook::ParseLogbook(Text(c.flights), read, error));
        const debrief::Progress p = debrief::ProgressOf(read);
        EXPECT_EQ(p.next, c.next);
        EXPECT_NE(p.why.find(c.why), std::string::npos) << p.why;
    }
    // Every drill learnt: the one flown longest ago.
    std::vector<Flight> all;
    for (const DrillKind k : {Kind("hold"), Kind("vor-outbound"), Kind("vor-inbound"),
                              Kind("dme-arc"), Kind("adf-inbound"), Kind("station-passage"),
                              Kind("orientation"), Kind("vor-approach"), Kind("ndb-approach")})
        for (const Flight& f : Pattern(k, "PPP")) all.push_back(f);
    // Text dates the flights after this, so the hold is flown at places 0, 1 and 26 of 27. Its
    // first flight is the oldest of all but its last is the newest, so the answer tells whether
    // the latest flight of each drill is what counts. The hold's three passes still make a run,
    // with the other drills' flights between them.
    std::rotate(all.begin(), all.begin() + 1, all.end()); // one hold flight flown last of all
    logbook::Logbook read;
    std::string error;
    ASSERT_TRUE(logbook::ParseLogbook(Text(all), read, error));
    const debrief::Progress p = debrief::ProgressOf(read);
    EXPECT_EQ(p.next, Kind("vor-outbound"));
    EXPECT_NE(p.why.find("every drill has been passed three times in a row"), std::string::npos);
}

TEST(LogbookDebrief, ShowsTheProgressAndTellsEachDamagedLine) {
    const std::string dir = testing_support::TempDir(), path = dir + "/logbook.csv";
    const std::string text = Text(Pattern(Kind("vor-outbound"), "FPPP"));
    std::ofstream(path) << text.substr(0, text.find('\n') + 1) << "a line from elsewhere\n"
                        << text.substr(text.find('\n') + 1) << "2026-03-09,1";
    const auto r =
        RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {"--logbook", path, "-o", dir + "/p.svg"});
    // Damaged lines are told on standard error but do not make the run fail.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "vantorel-debrief: " + path +
                         " line 2, left out: not a logbook row: it has 1 field, not " +
                         std::to_string(logbook::ColumnNames().size()) + "\n" +
                         "vantorel-debrief: " + path +
                         " line 7, left out: cut short, with no end of line\n");
    EXPECT_NE(r.out.find("vor-outbound            4       3    3 of 4  on flight 4"),
              std::string::npos)
        << r.out;
    // Compares from the last "Next drill:" to the end, so nothing may be printed after the
    // suggestion.
    EXPECT_EQ(r.out.substr(r.out.rfind("Next drill:")),
              "Next drill: vor-inbound, the first drill of the syllabus not yet passed three "
              "times in a row (not flown yet).\n");
    // The picture: a chart of each of the drill's four criteria, each limit drawn.
    const std::string svg = testing_support::ReadFile(dir + "/p.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    for (const char* label : {"established after", "intercept angle", "overshoot", "on course"})
        EXPECT_NE(svg.find(">" + std::string(label) + "</text>"), std::string::npos) << label;
    size_t limits = 0;
    // Counts each place the class is used; stepping on by one keeps the search from finding the
    // same place again.
    for (size_t at = 0; (at = svg.find("class=\"lim\"", at)) != std::string::npos; ++at) ++limits;
    EXPECT_EQ(limits, 5u + 1); // the angle's two, the others' one each, and the legend's
}

// A row may say any length; the time flown is told without overflowing the clock's fields.
TEST(LogbookDebrief, AFlightOfAnyLengthIsTimed) {
    const std::string dir = testing_support::TempDir(), path = dir + "/logbook.csv";
    // 1.6e94 seconds is far past what a 64-bit integer holds, so the figure has to be limited
    // before it is split into hours, minutes and seconds. The time looked for is 10^15 seconds:
    // 277777777777 hours, 46 minutes and 40 seconds.
    std::ofstream(path) << Text({{Kind("hold"), true, 1.6e94, 50}});
    const auto r = RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {"--logbook", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("277777777777:46:40"), std::string::npos) << r.out;
}

// The trainer's own logbook may be missing, which only means no flights yet and exit code 0. A
// file named on the command line must exist and have a logbook's header, or the debrief exits with
// 2.
TEST(LogbookDebrief, FindsTheTrainersLogbookOrSaysWhyNot) {
    const std::string dir = testing_support::TempDir();
    // A file that can be read but begins with another kind of header, to tell "not a logbook" from
    // "can't read".
    std::ofstream(dir + "/other.csv") << "pass,key\n";
    const struct {
        std::vector<std::string> environment, args;
        int exitCode;
        std::string says; // the start of standard output, or the whole of standard error
    } cases[] = {
        // The trainer's own, not there yet: no flights.
        {{"XDG_DATA_HOME=" + dir},
         {"--logbook"},
         0,
         "Logbook " + dir + "/vantorel/logbook.csv: no flights yet."},
        {{"VANTOREL_LOGBOOK=none"},
         {"--logbook"},
         2,
         "vantorel-debrief: the trainer keeps no logbook (VANTOREL_LOGBOOK is none); name one: "
         "--logbook FILE\n"},
        {{},
         {"--logbook=" + dir + "/gone.csv"},
         2,
         "vantorel-debrief: can't read the logbook " + dir +
             "/gone.csv: No such file or directory\n"},
        {{},
         {"--logbook", dir + "/other.csv"},
         2,
         "vantorel-debrief: " + dir +
             "/other.csv is not a logbook: its first line is not a logbook's header\n"},
        {{},
         {"--logbook", dir + "/other.csv", "--adapter=ega"},
         2,
         "vantorel-debrief: --adapter is for a flight log, not the logbook; try "
         "'vantorel-debrief --help'\n"},
        {{},
         {"--logbook", "a.csv", "b.csv"},
         2,
         "vantorel-debrief: one logbook at a time (a.csv and b.csv given); try "
         "'vantorel-debrief --help'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = RunBinary(VANTOREL_DEBRIEF_BINARY, c.environment, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // A run that succeeds writes only to standard output, and one that is refused writes only
        // its message to standard error. The output is checked by its start alone, the message in
        // full.
        if (c.exitCode == 0) {
            EXPECT_EQ(r.out.rfind(c.says, 0), 0u) << r.out;
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.err, c.says);
            EXPECT_EQ(r.out, "");
        }
    }
}
