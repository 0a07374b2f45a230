/*
 * Reads a whole logbook file into memory and splits it into lines. The first line must be the
 * header, or the whole text is refused; after that each line goes to ParseRow by itself, so a bad
 * one is listed as damaged and the rest are still read.
 */
#include "logbook/reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace logbook {

bool ParseLogbook(std::string_view text, Logbook& book, std::string& error) {
    book.entries.clear();
    book.damaged.clear();
    // A spreadsheet may have saved it with a byte-order mark and CRLF line ends.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.empty()) return true;
    size_t columns = 0;
    uint64_t number = 0;
    while (!text.empty()) {
        // Blank lines are counted too, so a damaged line's number matches its place in the file.
        ++number;
        const size_t end = text.find('\n');
        const bool whole = end != std::string_view::npos;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(whole ? end + 1 : text.size());
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 1) {
            if (!IsHeader(line)) {
                error = "its first line is not a logbook's header";
                return false;
            }
            // A header with 20 commas has 21 columns; ParseRow lets rows be that long even when
            // fewer are known.
            columns = size_t(std::count(line.begin(), line.end(), ',')) + 1;
            continue;
        }
        if (line.empty() && whole) continue;
        // Every row is written with its line's end in the same write: one without it was cut
        // short.
        if (!whole) {
            // Such a row could still parse with a wrong value, as when 12.35 is cut to 12.3, so it
            // is not tried.
            book.damaged.push_back({number, "cut short, with no end of line"});
            break;
        }
        Entry e;
        std::string reason;
        if (ParseRow(line, columns, e, reason))
            book.entries.push_back(std::move(e));
        else
            book.damaged.push_back({number, "not a logbook row: " + reason});
    }
    return true;
}

bool ReadLogbook(const std::string& path, Logbook& book, std::string& error) {
    book = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT) {
            book.missing = true;
            return true;
        }
        error = "can't read the logbook " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    const bool failed = std::ferror(file);
    // Saved before fclose, which may change errno.
    const int cause = errno;
    std::fclose(file);
    if (failed) {
        error = "can't read the logbook " + path + ": " + std::strerror(cause);
        return false;
    }
    if (!ParseLogbook(text, book, error)) {
        error = path + " is not a logbook: " + error;
        return false;
    }
    return true;
}

} // namespace logbook
