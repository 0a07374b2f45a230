#include "judging/drill_record.h"

#include "judging/drill_text.h"

#include <charconv>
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

} // namespace

std::string DrillRecordText(const model::DrillStart& s, int passRate) {
    // The task is quoted: it holds commas, and no quote of its own.
    return std::string(DrillRecordHeader) + "\n" + std::string(model::DrillName(s.kind)) + "," +
           std::to_string(s.seed) + "," + std::to_string(passRate) + "," +
           std::to_string(s.course) + "," + Real(s.x) + "," + Real(s.y) + "," + Real(s.heading) +
           "," + Real(s.speed) + "," + Real(s.obsCourse) + ",\"" + DrillTask(s) + "\"\n";
}

bool ParseDrillRecord(std::string_view text, model::DrillStart& start, int& passRate,
                      std::string& error) {
    const size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos || text.substr(0, headerEnd) != DrillRecordHeader) {
        error = "its first line is not the drill record's header";
        return false;
    }
    std::string_view row = text.substr(headerEnd + 1);
    if (row.empty() || row.back() != '\n' || row.find('\n') != row.size() - 1) {
        error = "it must hold exactly one row after its header";
        return false;
    }
    row.remove_suffix(1);
    // Nine plain fields, then the quoted task.
    std::vector<std::string_view> fields;
    for (int i = 0; i < 9; ++i) {
        const size_t comma = row.find(',');
        if (comma == std::string_view::npos) break;
        fields.push_back(row.substr(0, comma));
        row.remove_prefix(comma + 1);
    }
    const auto kind = fields.size() == 9 ? model::DrillKindNamed(fields[0]) : std::nullopt;
    model::DrillStart s{};
    bool good = kind.has_value();
    if (good) {
        s.kind = *kind;
        good = Number(fields[1], s.seed) && Number(fields[2], passRate) && passRate > 0 &&
               Number(fields[3], s.course) && s.course >= 10 && s.course <= 360 &&
               s.course % 10 == 0 && Number(fields[4], s.x) && Number(fields[5], s.y) &&
               Number(fields[6], s.heading) && Number(fields[7], s.speed) &&
               Number(fields[8], s.obsCourse);
    }
    if (!good) {
        error = "its row is not a drill of a known kind with a course and a start";
        return false;
    }
    s.judgedRadial = model::JudgedRadial(s.kind, s.course);
    if (row != "\"" + DrillTask(s) + "\"") {
        error = "its task does not match its drill and course";
        return false;
    }
    start = s;
    return true;
}

} // namespace judging
