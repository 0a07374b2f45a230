/*
 * Turns a finished drill into one row of CSV and reads such a row back. EntryOf gathers a record
 * and its verdict into an Entry, RowText writes it out, and ParseRow checks a line and rebuilds
 * the Entry. Header, writing and reading all take the criteria's places from CriterionColumns, a
 * list built once from the drill kinds, so a change in its order changes the layout of the file.
 * Figures are rounded when written, so an entry read back can differ slightly from the one made
 * from the verdict.
 */
#include "logbook/entry.h"

#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "platform/panel_choice.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace logbook {

namespace {

// The decimals a figure is written with: finer than the verdict tells it, no finer than a
// pass (1/120 s) or the instruments measure.
int Decimals(Unit unit) {
    // A Share of 0.98766 is written as 0.9877 and a Seconds figure of 12.346 as 12.35; the finer
    // digits are not kept.
    switch (unit) {
    case Unit::Seconds: return 2;
    case Unit::Degrees: return 2;
    case Unit::Share: return 4;
    case Unit::Count: return 0;
    case Unit::MapUnits:
    case Unit::Dme: return 1;
    case Unit::Feet: return 0;
    case Unit::None: break;
    }
    return 0;
}

// A field as CSV holds it: quoted when it holds a comma or a quote, its quotes doubled.
void Put(std::string& row, std::string_view value, bool first = false) {
    if (!first) row += ',';
    if (value.find_first_of(",\"") == std::string_view::npos) {
        row += value;
        return;
    }
    row += '"';
    // The text a"b,c is stored as "a""b,c", which SplitFields undoes.
    for (const char c : value) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

// Whether a verdict measured its criterion at all: a figure of 0 on a failed criterion is one
// the flight never came to (never established, not over the station, no circuit flown), a
// share of no time is none; a count is always one.
bool Measured(const CriterionColumn& c, const judging::CriterionResult& r) {
    if (c.unit == Unit::None || !r.judged) return false;
    if (c.unit == Unit::Count) return true;
    if (c.unit == Unit::Share) return r.seconds > 0;
    // A passed criterion can have a true figure of 0, so 0 means unmeasured only together with a
    // fail.
    return r.passed || r.figure != 0;
}

// A row's fields; false when a quote is left open or stray text follows a closing quote.
bool SplitFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    size_t at = 0;
    while (true) {
        std::string field;
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (true) {
                if (at >= line.size()) return false;
                if (line[at] == '"') {
                    // Two quotes in a row stand for one in the text; a single one closes the
                    // field.
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += line[at++];
            }
            if (at < line.size() && line[at] != ',') return false;
        } else {
            const size_t comma = line.find(',', at);
            const size_t end = comma == std::string_view::npos ? line.size() : comma;
            field = line.substr(at, end - at);
            // A quote inside a field that did not begin with one is refused, since Put would have
            // quoted the whole field.
            if (field.find('"') != std::string::npos) return false;
            at = end;
        }
        fields.push_back(std::move(field));
        // The end is tested before the comma is stepped over, so "a," gives two fields, the last
        // one empty, and an empty line gives one empty field.
        if (at >= line.size()) return true;
        ++at; // the comma
    }
}

// The number must fill the field: "12x", " 12", "+12" and a value too large for T are all refused.
template <typename T> bool Whole(std::string_view field, T& value) {
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return !field.empty() && ec == std::errc() && end == field.data() + field.size();
}

// As Whole, but from_chars also reads "inf" and "nan", which the finite test turns away.
bool Real(std::string_view field, double& value) {
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return !field.empty() && ec == std::errc() && end == field.data() + field.size() &&
           std::isfinite(value);
}

// A 9 in the pattern stands for any digit and other characters for themselves. Only the shape is
// compared, not the range of a month or an hour.
bool Digits(std::string_view s, std::string_view pattern) {
    if (s.size() != pattern.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (pattern[i] == '9' ? s[i] < '0' || s[i] > '9' : s[i] != pattern[i]) return false;
    return true;
}

} // namespace

std::string ShortNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // Zeros are cut only behind a decimal point, so 120 with no decimals stays "120".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // With two decimals -0.001 prints as "-0.00", which the cutting leaves as "-0"; the sign is
    // dropped.
    return s == "-0" ? "0" : s;
}

// A criterion shared by several drill kinds gets one column, at its first appearance. The list
// keeps addresses, so the criteria must outlive it. A new criterion that lands before existing
// ones shifts their columns, and IsHeader then refuses files with the old order; one that lands
// last leaves them readable.
const std::vector<const CriterionColumn*>& CriterionColumns() {
    static const std::vector<const CriterionColumn*> columns = [] {
        std::vector<const CriterionColumn*> c;
        for (const judging::DrillKindRow& row : judging::DrillKinds())
            for (const judging::Criterion* criterion : row.procedure.Criteria())
                if (std::find(c.begin(), c.end(), criterion) == c.end()) c.push_back(criterion);
        return c;
    }();
    return columns;
}

// Matches by address, not by name: a copy of a listed criterion has no column.
const CriterionColumn* ColumnOf(const judging::Criterion* criterion) {
    const std::vector<const CriterionColumn*>& columns = CriterionColumns();
    return std::find(columns.begin(), columns.end(), criterion) != columns.end() ? criterion
                                                                                 : nullptr;
}

// Each criterion takes its figure, its result and, where it has one, its second figure, in that
// order. FirstColumnOf and RowText rely on the same order and must change with it.
const std::vector<std::string>& ColumnNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n(FixedColumnNames.begin(), FixedColumnNames.end());
        for (const CriterionColumn* c : CriterionColumns()) {
            n.emplace_back(c->name);
            n.push_back(std::string(c->name) + "Result");
            if (!c->second.empty()) n.emplace_back(c->second);
        }
        return n;
    }();
    return names;
}

// Adds up the widths of the criteria before this one: after one with a second figure and one
// without, the next starts 5 columns past the fixed ones. The column must come from
// CriterionColumns, or the result lies past the last name.
size_t FirstColumnOf(const CriterionColumn& column) {
    size_t at = FixedColumnCount;
    for (const CriterionColumn* c : CriterionColumns()) {
        if (c == &column) break;
        at += c->second.empty() ? 2 : 3;
    }
    return at;
}

const std::string& HeaderLine() {
    static const std::string line = [] {
        std::string text;
        for (const std::string& name : ColumnNames()) Put(text, name, text.empty());
        return text + '\n';
    }();
    return line;
}

// Compares only the names both sides have, so a header with fewer or more criteria still passes if
// the shared part agrees in order. The fixed columns must all be there.
bool IsHeader(std::string_view line) {
    std::vector<std::string> names;
    if (!SplitFields(line, names) || names.size() < FixedColumnCount) return false;
    const std::vector<std::string>& known = ColumnNames();
    for (size_t i = 0; i < names.size() && i < known.size(); ++i)
        if (names[i] != known[i]) return false;
    return true;
}

std::string DayText(const std::tm& t) {
    char text[40];
    // tm counts years from 1900 and months from 0: 126, 11 and 3 give 2026-12-03. ParseRow expects
    // this zero-padded form.
    std::snprintf(text, sizeof text, "%d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

std::string ClockText(const std::tm& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

Entry EntryOf(const judging::DrillRecord& record, const judging::DrillVerdict& verdict,
              double seconds, std::time_t started) {
    Entry e;
    std::tm local{};
    localtime_r(&started, &local);
    e.date = DayText(local);
    e.time = ClockText(local);
    e.drill = verdict.kind;
    // A record without a seed is kept as seed 0, because ParseRow needs a number here. The log and
    // link stay empty for the caller to fill.
    e.seed = record.seed.value_or(0);
    if (record.drill) e.task = judging::DrillTask(*record.drill);
    e.wind = record.wind;
    e.windHidden = record.windHidden;
    e.receiver = record.receiver;
    e.panel = platform::PanelName(record.panel);
    if (record.hood) e.hood = "yes";
    e.passRate = record.passRate;
    e.seconds = seconds;
    e.passed = verdict.passed;
    for (const judging::CriterionResult& r : verdict.results) {
        const CriterionColumn* column = ColumnOf(r.criterion);
        if (!column) continue;
        CriterionEntry c{column, r.passed, std::nullopt, std::nullopt};
        // Without a measurement the pass or fail is still kept, and RowText leaves the figure's
        // field empty beside it.
        if (Measured(*column, r)) {
            c.figure = r.figure;
            if (!column->second.empty()) c.second = r.second;
        }
        e.criteria.push_back(c);
    }
    return e;
}

std::string RowText(const Entry& e) {
    std::string row;
    Put(row, e.date, true);
    Put(row, e.time);
    Put(row, judging::DrillName(e.drill));
    Put(row, std::to_string(e.seed));
    Put(row, e.task);
    // Calm is tested first, so a calm wind is written as such even when it was hidden, with its
    // direction and speed left empty as ParseRow requires.
    Put(row, e.wind.Calm() ? "calm" : e.windHidden ? "random" : "given");
    Put(row, e.wind.Calm() ? "" : std::to_string(e.wind.from));
    Put(row, e.wind.Calm() ? "" : std::to_string(e.wind.knots));
    Put(row, e.receiver == model::VorReceiver::Standard ? "standard" : "classic");
    Put(row, e.panel);
    Put(row, e.hood);
    Put(row, std::to_string(e.passRate));
    Put(row, ShortNumber(e.seconds, 2));
    Put(row, e.passed ? "pass" : "fail");
    Put(row, e.log);
    Put(row, e.link);
    // Walks all columns rather than the entry's criteria, so a criterion the drill does not have
    // still writes its empty fields and later ones keep their places.
    for (const CriterionColumn* criterion : CriterionColumns()) {
        const CriterionColumn& column = *criterion;
        const CriterionEntry* c = e.Of(&column);
        const int decimals = Decimals(column.unit);
        Put(row, c && c->figure ? ShortNumber(*c->figure, decimals) : "");
        Put(row, c ? (c->passed ? "pass" : "fail") : "");
        if (!column.second.empty())
            Put(row, c && c->second ? ShortNumber(*c->second, decimals) : "");
    }
    return row + '\n';
}

bool ParseRow(std::string_view line, size_t columns, Entry& e, std::string& reason) {
    std::vector<std::string> f;
    const size_t known = ColumnNames().size();
    if (!SplitFields(line, f)) {
        reason = "a quote is not closed where its field ends";
        return false;
    }
    // An older version's rows end sooner; a newer one's may go on past what is known here.
    if (f.size() <= Verdict || f.size() > std::max(columns, known)) {
        // The verdict is the last field a row must reach. If 40 columns are known and the header
        // names 44, a row of 44 fields is accepted and one of 45 is not.
        reason = "it has " + std::to_string(f.size()) + (f.size() == 1 ? " field" : " fields") +
                 ", not " + std::to_string(known);
        return false;
    }
    // Missing fields at the end become empty, so the lookups below stay in range and criteria the
    // row lacks are skipped. Extra fields are kept but not read.
    f.resize(std::max(f.size(), known));
    // Clears what the caller's entry held before. After a false return it may be partly filled and
    // should not be used.
    e = {};
    const auto kind = judging::DrillKindNamed(f[Drill]);
    if (!Digits(f[Date], "9999-99-99") || !Digits(f[Time], "99:99:99")) {
        reason = "its date and time are not a date and a time";
        return false;
    }
    if (!kind) {
        reason = "its drill is not one this version knows";
        return false;
    }
    e.date = f[Date];
    e.time = f[Time];
    e.drill = *kind;
    e.task = f[Task];
    e.panel = f[Panel];
    e.hood = f[Hood];
    e.log = f[Log];
    e.link = f[Link];
    const std::string& wind = f[Wind];
    // The tests stop at the first failure, and the single flag gives one reason for the whole
    // group.
    bool good = Whole(f[Seed], e.seed) && Whole(f[PassRate], e.passRate) && e.passRate > 0 &&
                Real(f[Seconds], e.seconds) && e.seconds >= 0 &&
                (f[Verdict] == "pass" || f[Verdict] == "fail") &&
                (f[Vor] == "classic" || f[Vor] == "standard");
    e.passed = f[Verdict] == "pass";
    e.receiver = f[Vor] == "standard" ? model::VorReceiver::Standard : model::VorReceiver::Classic;
    if (wind == "calm") {
        good = good && f[WindFrom].empty() && f[WindKnots].empty();
    } else {
        e.windHidden = wind == "random";
        good = good && (wind == "given" || wind == "random") && Whole(f[WindFrom], e.wind.from) &&
               Whole(f[WindKnots], e.wind.knots) && e.wind.from >= 1 && e.wind.from <= 360 &&
               e.wind.knots >= 1 && e.wind.knots <= model::MostWindKnots;
    }
    if (!good) {
        reason = "its seed, wind, receiver, pass rate, length or verdict can't be read";
        return false;
    }
    for (const CriterionColumn* criterion : CriterionColumns()) {
        const CriterionColumn& column = *criterion;
        const size_t at = FirstColumnOf(column);
        const std::string &figure = f[at], &result = f[at + 1];
        const std::string none;
        const std::string& second = column.second.empty() ? none : f[at + 2];
        // An empty result means the criterion does not belong to this row; a figure without a
        // result is damage.
        if (result.empty()) {
            if (figure.empty() && second.empty()) continue;
            good = false;
            break;
        }
        CriterionEntry c{&column, result == "pass", std::nullopt, std::nullopt};
        double v = 0;
        good = result == "pass" || result == "fail";
        // An empty figure beside a valid result is allowed: the criterion was judged but not
        // measured.
        if (good && !figure.empty()) {
            good = Real(figure, v);
            c.figure = v;
        }
        if (good && !second.empty()) {
            good = Real(second, v);
            c.second = v;
        }
        if (!good) break;
        e.criteria.push_back(c);
    }
    if (!good) {
        reason = "a criterion's figure or result can't be read";
        return false;
    }
    return true;
}

} // namespace logbook
