#pragma once
// Adds a row to the logbook file, safely: the whole row in one write to a file opened for
// appending, or nothing, so that two trainers finishing at once leave two whole rows and a
// full disk leaves the logbook as it was. The file is never rewritten.

#include <string>
#include <string_view>

namespace logbook {

// Appends row (ending in a newline) to the logbook at path, after the header when the file is
// new or empty; makeFolder: the folders above it made first when missing (the default place).
// A row torn off earlier is ended first, so that it stays one damaged line. False with a
// reason when the row could not be written whole; the file is then as it was.
bool AppendRow(const std::string& path, std::string_view row, bool makeFolder, std::string& error);

// Whether the file at path may take rows: missing, empty, not a regular file or a logbook;
// false with a reason when it holds something else.
bool MayTakeRows(const std::string& path, std::string& error);

} // namespace logbook
