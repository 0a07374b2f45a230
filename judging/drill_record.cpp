#include "judging/drill_record.h"

#include "judging/drill_kinds.h"
#include "judging/drill_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace judging {

namespace {

std::string Real(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <typename T> bool Number(std::string_view field, T& value) {
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return !field.empty() && ec == std::errc() && end == field.data() + field.size();
}

constexpr const char* NotADrill =
    "its row is not a drill of a known kind with a course and a start";

// The drill's fields: kind, seed, pass rate, course, x, y, heading, speed, OBS course. A drill
// that flies no course has 0.
bool ParseDrill(const std::vector<std::string_view>& f, model::DrillStart& s, int& passRate) {
    const auto kind = DrillKindNamed(f[0]);
    if (!kind) return false;
    s.kind = *kind;
    return Number(f[1], s.seed) && Number(f[2], passRate) && passRate > 0 &&
           Number(f[3], s.course) && s.course >= 0 && s.course <= 360 && s.course % 10 == 0 &&
           Number(f[4], s.x) && Number(f[5], s.y) && Number(f[6], s.heading) &&
           Number(f[7], s.speed) && Number(f[8], s.obsCourse);
}

bool TaskMatches(std::string_view task, const std::optional<model::DrillStart>& drill,
                 std::string& error) {
    std::string expected;
    if (drill) {
        expected = '"';
        expected += DrillTask(*drill);
        expected += '"';
    }
    if (task == expected) return true;
    error = "its task does not match its drill and course";
    return false;
}

// The wind and receiver fields of a record: wind, windFrom, windKnots, vor.
bool ParseConditions(const std::vector<std::string_view>& f, DrillRecord& r) {
    const std::string_view kind = f[9];
    if (kind == "calm") {
        r.wind = {};
        if (!f[10].empty() || !f[11].empty()) return false;
    } else if (kind == "given" || kind == "random") {
        r.windHidden = kind == "random";
        if (!Number(f[10], r.wind.from) || !Number(f[11], r.wind.knots) || r.wind.from < 1 ||
            r.wind.from > 360 || r.wind.knots < 1 || r.wind.knots > model::MostWindKnots ||
            (r.windHidden && !r.seed))
            return false;
    } else {
        return false;
    }
    if (f[12] == "classic")
        r.receiver = model::VorReceiver::Classic;
    else if (f[12] == "standard")
        r.receiver = model::VorReceiver::Standard;
    else
        return false;
    return true;
}

// The marks' lines after the row, each "mark,PASS,X,Y", in passes one after the other, in map
// units a key script's mark takes; false when a line is not one.
bool ParseMarks(std::string_view lines, std::vector<model::PointerMark>& marks) {
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        if (end == std::string_view::npos) return false; // torn
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end + 1);
        if (!line.starts_with("mark,")) return false;
        line.remove_prefix(5);
        std::string_view f[3];
        for (std::string_view& field : f) {
            const size_t comma = line.find(',');
            field = line.substr(0, comma);
            line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        }
        model::PointerMark m{};
        if (!line.empty() || !Number(f[0], m.pass) || !Number(f[1], m.x) || !Number(f[2], m.y) ||
            m.pass == 0 || (!marks.empty() && m.pass <= marks.back().pass) ||
            std::abs(m.x) > model::MostMarkUnits || std::abs(m.y) > model::MostMarkUnits)
            return false;
        marks.push_back(m);
    }
    return true;
}

} // namespace

std::string RecordMarkLine(const model::PointerMark& m) {
    return "mark," + std::to_string(m.pass) + "," + std::to_string(m.x) + "," +
           std::to_string(m.y) + "\n";
}

bool NeedsRecord(const DrillRecord& r) {
    return r.drill || !r.wind.Calm() || r.receiver != model::VorReceiver::Classic ||
           r.panel != platform::PanelChoice{} || r.hood;
}

std::string DrillRecordText(const DrillRecord& r) {
    // Fields appended one by one: GCC 12 warns wrongly about "literal" + std::string at -O3.
    const auto& d = r.drill;
    std::string row(r.hood ? HoodRecordHeader : DrillRecordHeader);
    row += '\n';
    if (d) row += DrillName(d->kind);
    const auto field = [&row](const std::string& value) {
        row += ',';
        row += value;
    };
    field(r.seed ? std::to_string(*r.seed) : "");
    field(std::to_string(r.passRate));
    if (d) {
        field(std::to_string(d->course));
        for (const double v : {d->x, d->y, d->heading, d->speed, d->obsCourse}) field(Real(v));
    } else {
        row += ",,,,,,";
    }
    field(r.wind.Calm() ? "calm" : r.windHidden ? "random" : "given");
    field(r.wind.Calm() ? "" : std::to_string(r.wind.from));
    field(r.wind.Calm() ? "" : std::to_string(r.wind.knots));
    field(r.receiver == model::VorReceiver::Standard ? "standard" : "classic");
    // Quoted: "hsi,rmi" holds a comma.
    field(r.panel.hsi && r.panel.rmi ? "\"hsi,rmi\"" : std::string(platform::PanelName(r.panel)));
    if (r.hood) field("yes");
    // The task is quoted: it holds commas, and no quote of its own.
    row += ',';
    if (d) {
        row += '"';
        row += DrillTask(*d);
        row += '"';
    }
    row += '\n';
    return row;
}

std::optional<DrillRecord> ParseDrillRecord(std::string_view text, std::string& error) {
    const size_t headerEnd = text.find('\n');
    const std::string_view header = text.substr(0, headerEnd);
    const bool drillOnly = header == DrillOnlyRecordHeader;
    const bool hooded = header == HoodRecordHeader;
    const bool panelled = header == DrillRecordHeader || hooded;
    if (headerEnd == std::string_view::npos || !IsRecordHeader(header)) {
        error = "its first line is not the drill record's header";
        return std::nullopt;
    }
    std::string_view row = text.substr(headerEnd + 1);
    const size_t rowEnd = row.find('\n');
    if (row.empty() || rowEnd == std::string_view::npos) {
        error = "it must hold exactly one row after its header";
        return std::nullopt;
    }
    DrillRecord r;
    const std::string_view after = row.substr(rowEnd + 1);
    if (!after.empty() && !after.starts_with("mark,")) {
        error = "it must hold exactly one row after its header";
        return std::nullopt;
    }
    if (!ParseMarks(after, r.marks)) {
        error = "its marks are not whole lines of mark,PASS,X,Y, their passes one after another";
        return std::nullopt;
    }
    row = row.substr(0, rowEnd);
    // Plain fields, each perhaps quoted (the panel's is when it holds a comma), then the task,
    // quoted, last.
    const size_t plain = drillOnly ? 9 : hooded ? 15 : panelled ? 14 : 13;
    std::vector<std::string_view> fields;
    while (fields.size() < plain) {
        const bool quoted = row.starts_with('"');
        const size_t end = quoted ? row.find("\",", 1) : row.find(',');
        if (end == std::string_view::npos) break;
        fields.push_back(quoted ? row.substr(1, end - 1) : row.substr(0, end));
        row.remove_prefix(end + (quoted ? 2 : 1));
    }
    if (fields.size() != plain) {
        error = drillOnly ? NotADrill : "its row does not hold a field for every column";
        return std::nullopt;
    }
    if (drillOnly || !fields[0].empty()) {
        model::DrillStart s{};
        if (!ParseDrill(fields, s, r.passRate)) {
            error = NotADrill;
            return std::nullopt;
        }
        r.drill = s;
        r.seed = s.seed;
    } else {
        uint64_t seed = 0;
        bool good = fields[1].empty() || Number(fields[1], seed);
        if (!fields[1].empty()) r.seed = seed;
        good = good && Number(fields[2], r.passRate) && r.passRate > 0;
        for (size_t i = 3; i < 9; ++i) good = good && fields[i].empty();
        if (!good) {
            error = "its row is neither a drill nor a free flight with a pass rate";
            return std::nullopt;
        }
    }
    if (!drillOnly && !ParseConditions(fields, r)) {
        error = "its wind or VOR receiver is not one the trainer flies";
        return std::nullopt;
    }
    if (panelled) {
        const std::string_view name = fields[13];
        const auto panel = platform::PanelNamed(name);
        if (!panel || name != platform::PanelName(*panel)) {
            error = "its panel is none of classic, hsi, rmi and hsi,rmi";
            return std::nullopt;
        }
        r.panel = *panel;
    }
    // Only a record of a flight under the hood has the column, and says so.
    if (hooded && fields[14] != "yes") {
        error = "its hood is not yes";
        return std::nullopt;
    }
    r.hood = hooded;
    // What only the task holds of the drill (a hold's turns, an arc's distance), and the radial
    // judged; the task is checked against the whole drill after.
    if (r.drill) KindOf(r.drill->kind).procedure.FromRecord(row, *r.drill);
    if (!TaskMatches(row, r.drill, error)) return std::nullopt;
    if (const std::string fault = r.drill ? KindOf(r.drill->kind).procedure.Fault(*r.drill) : "";
        !fault.empty()) {
        error = fault;
        return std::nullopt;
    }
    // A seed draws a drill or a random wind; a free flight in a given wind has none.
    if (!r.drill && r.seed && !r.windHidden) {
        error = "its seed draws neither a drill nor a wind";
        return std::nullopt;
    }
    if (!r.drill && !r.marks.empty()) {
        error = "it holds marks, and no drill to take them";
        return std::nullopt;
    }
    return r;
}

bool ReadRecordBeside(const std::string& logPath, std::optional<DrillRecord>& record,
                      std::string& error) {
    record.reset();
    const std::string path = logPath + ".drill";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT) return true;
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // A record is one short row and the few marks a drill takes; anything longer is not one.
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) {
        error = path + ": can't be read";
        return false;
    }
    std::string why;
    record = ParseDrillRecord(text, why);
    if (!record) error = path + ": " + why;
    return record.has_value();
}

} // namespace judging
