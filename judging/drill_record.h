#pragma once
// The record beside a flight log, PATH.drill, written whenever a drill, a wind, the standard
// VOR receiver, a panel other than the classic one or the hood is flown: a CSV header and one
// row of the drill (if any), the seed, the pass rate its times are judged at, the drill's course
// and start, the wind, the receiver, the panel, under the hood a column saying so, and the
// drill's task in words. The log itself stays as without them. Records written before winds and
// receivers, which held a drill only, are read as flown in calm air on the classic receiver;
// records written before panels, as shown on the classic panel; records without a hood column,
// with the aircraft on the map.

#include "model/drill.h"
#include "model/map_marks.h"
#include "model/radio.h"
#include "model/wind.h"
#include "platform/panel_choice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace judging {

// Everything a record holds.
struct DrillRecord {
    std::optional<model::DrillStart> drill; // none: a free flight
    std::optional<uint64_t> seed;           // the drill's, or a random wind's
    int passRate = 120;                     // passes a second its times are judged at
    model::Wind wind;                       // calm: none
    bool windHidden = false;                // drawn from the seed, told when the flight ends
    model::VorReceiver receiver = model::VorReceiver::Classic;
    platform::PanelChoice panel = {}; // the displays it was flown on
    bool hood = false;                // flown by the instruments alone, the map showing no aircraft
    // The marks by the pointer a drill took (model/map_marks.h), one line each after the row,
    // written as they are made: with the log's keys they judge the drill again as it was.
    std::vector<model::PointerMark> marks = {};
};

inline constexpr std::string_view DrillRecordHeader =
    "drill,seed,passRate,course,aircraftX,aircraftY,heading,speed,obsCourse,wind,windFrom,"
    "windKnots,vor,panel,task";
// The header of a record written before panels.
inline constexpr std::string_view PanelLessRecordHeader =
    "drill,seed,passRate,course,aircraftX,aircraftY,heading,speed,obsCourse,wind,windFrom,"
    "windKnots,vor,task";
// The header of a record flown under the hood, which has a column more, "yes" in its row: a
// record of a flight with the aircraft on the map is written as before the hood.
inline constexpr std::string_view HoodRecordHeader =
    "drill,seed,passRate,course,aircraftX,aircraftY,heading,speed,obsCourse,wind,windFrom,"
    "windKnots,vor,panel,hood,task";
// The header of a record that holds a drill only.
inline constexpr std::string_view DrillOnlyRecordHeader =
    "drill,seed,passRate,course,aircraftX,aircraftY,heading,speed,obsCourse,task";

// Whether a first line is the header of a record of any of these.
inline bool IsRecordHeader(std::string_view line) {
    return line == DrillRecordHeader || line == HoodRecordHeader || line == PanelLessRecordHeader ||
           line == DrillOnlyRecordHeader;
}

// Whether a flight flown so gets a record: a drill, a wind, the standard receiver, a panel
// other than the classic one or the hood.
bool NeedsRecord(const DrillRecord& record);

// The header and the row; the marks are written after it as they are made (RecordMarkLine).
std::string DrillRecordText(const DrillRecord& record);
// A mark's line after the row: "mark,1688,120,-40" and its newline.
std::string RecordMarkLine(const model::PointerMark& mark);

// Reads a record's text; nothing, with a reason, when it is not one.
std::optional<DrillRecord> ParseDrillRecord(std::string_view text, std::string& error);

// The record beside the flight log at logPath, if there is one: false, with a reason naming
// the record's file, when there is one that can't be read or is not a record.
bool ReadRecordBeside(const std::string& logPath, std::optional<DrillRecord>& record,
                      std::string& error);

} // namespace judging
