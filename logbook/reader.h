#pragma once
// The logbook's one reader: every whole row it holds, and each line that is not one (a row
// torn by a crash, a line from elsewhere) with its number, left out.

#include "logbook/entry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logbook {

struct DamagedLine {
    uint64_t line; // counted from 1, the header's
    std::string reason;
};

struct Logbook {
    std::vector<Entry> entries; // in the order they were written
    std::vector<DamagedLine> damaged;
    bool missing = false; // no file there: no flight kept yet
};

// Reads a logbook's text; false with a reason when it is not a logbook at all (its first line
// is not the header). Empty text is a logbook with no flights.
bool ParseLogbook(std::string_view text, Logbook& book, std::string& error);

// Reads the logbook at path; a file that is not there gives an empty logbook, missing set.
// False with a reason naming the file when it can't be read or is not a logbook.
bool ReadLogbook(const std::string& path, Logbook& book, std::string& error);

} // namespace logbook
