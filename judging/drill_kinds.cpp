#include "judging/drill_kinds.h"

#include "judging/approach_kind.h"
#include "judging/arc_kind.h"
#include "judging/hold_kind.h"
#include "judging/intercept_kinds.h"
#include "judging/orientation_kind.h"
#include "platform/words.h"

#include <vector>

namespace judging {

namespace {

// The table of kinds. It is kept here, in judging/, as a kind is mostly how it is judged and told,
// and everything that reads a drill (the trainer, the record, the logbook, the link, the debrief)
// stands on judging while the model stands below it: the model draws a kind's start when its row
// asks, knowing the kind by its place alone, and the debrief draws the chart the kind describes.
// A link names a kind by its place here, so a new kind goes at the end; the syllabus orders the
// logbook's progress and its drill to fly next.
const DrillKindRow Table[] = {
    // name, page's chooser, in a sentence, syllabus, presets the OBS, standard receiver, stands
    // still
    {"vor-outbound", "VOR radial outbound", "a radial outbound", 10, true, false, false,
     VorOutboundDrill},
    {"vor-inbound", "VOR radial inbound", "a radial inbound", 20, true, false, false,
     VorInboundDrill},
    {"adf-inbound", "ADF homing inbound", "an ADF bearing inbound", 30, false, false, false,
     AdfInboundDrill},
    {"station-passage", "VOR station passage", "a station passage", 40, false, false, false,
     StationPassageDrill},
    {"hold", "Hold at the station", "a hold", 50, true, true, false, HoldDrill},
    {"dme-arc", "DME arc", "a DME arc", 60, true, true, false, DmeArcDrill},
    {"orientation", "Where am I?", "an orientation drill", 70, false, true, true, OrientationDrill},
    {"vor-approach", "VOR approach", "a VOR approach", 80, true, false, false, VorApproachDrill},
    {"ndb-approach", "NDB approach", "an NDB approach", 90, false, false, false, NdbApproachDrill},
};

// Names joined for a sentence: "a, b, c or d".
std::string Joined(const std::vector<std::string_view>& names, std::string_view last) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i + 1 == names.size() && i) {
            text += ' ';
            text += last;
            text += ' ';
        } else if (i) {
            text += ", ";
        }
        text += names[i];
    }
    return text;
}

} // namespace

std::span<const DrillKindRow> DrillKinds() {
    return Table;
}

std::vector<model::DrillKind> EveryDrillKind() {
    std::vector<model::DrillKind> kinds;
    for (size_t i = 0; i < std::size(Table); ++i) kinds.push_back(model::DrillKind(i));
    return kinds;
}

bool IsDrillKind(model::DrillKind kind) {
    return size_t(kind) < std::size(Table);
}

const DrillKindRow& KindOf(model::DrillKind kind) {
    return Table[size_t(kind)];
}

std::string_view DrillName(model::DrillKind kind) {
    return IsDrillKind(kind) ? KindOf(kind).name : std::string_view{};
}

std::optional<model::DrillKind> DrillKindNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(Table); ++i)
        if (platform::SameWord(name, Table[i].name)) return model::DrillKind(i);
    return std::nullopt;
}

std::string DrillNamesText(std::string_view last) {
    std::vector<std::string_view> names;
    for (const DrillKindRow& row : Table) names.push_back(row.name);
    return Joined(names, last);
}

std::string StandardReceiverKindsText(std::string_view last) {
    std::vector<std::string_view> names;
    for (const DrillKindRow& row : Table)
        if (row.standardReceiver) names.push_back(row.called);
    return Joined(names, last);
}

model::DrillStart DrillStartFor(model::DrillKind kind, uint64_t seed) {
    const DrillKindRow& row = KindOf(kind);
    model::DrillStart s = row.procedure.Start(seed);
    s.kind = kind;
    if (row.presetsObs) s.obsCourse = s.course;
    return s;
}

} // namespace judging
