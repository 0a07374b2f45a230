#pragma once
// The record of a drill, written beside its flight log as PATH.drill: a CSV header and one row
// of the drill, its seed, the pass rate its times were judged at, its course and start, and
// its task in words. The log itself stays as without a drill.

#include "model/drill.h"

#include <string>
#include <string_view>

namespace judging {

inline constexpr std::string_view DrillRecordHeader =
    "drill,seed,passRate,course,aircraftX,aircraftY,heading,speed,obsCourse,task";

std::string DrillRecordText(const model::DrillStart& start, int passRate);

// Reads a record's text; false with a reason when it is not one.
bool ParseDrillRecord(std::string_view text, model::DrillStart& start, int& passRate,
                      std::string& error);

} // namespace judging
