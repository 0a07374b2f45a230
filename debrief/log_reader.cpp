/*
 * Turns the bytes of a flight log, arriving in pieces of whatever size, into checked rows handed
 * one by one to a sink. ReadLogFile reads the input and passes the pieces to Feed, which cuts them
 * into lines; TakeLine counts a line and sends it to TakeHeader until a header is accepted, then
 * to TakeRow. An unfinished line waits in carry_ for the next piece, so Finish has to follow the
 * last one to notice a log that stops inside a line. The first failure is kept and ends the parse.
 */
#include "debrief/log_reader.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace debrief {

namespace {

// No real log line comes near this; a longer one is not a flight log.
constexpr size_t LongestLine = 4096;

// A field as an error quotes it, cut short when long. Built by appending: GCC 12 warns
// wrongly about "literal" + std::string here.
std::string Shown(std::string_view field) {
    std::string text(1, '"');
    text.append(field.substr(0, 24));
    text.append(field.size() > 24 ? "...\"" : "\"");
    return text;
}

std::string Quoted(std::string_view name) {
    std::string text(1, '"');
    text.append(name);
    text.push_back('"');
    return text;
}

} // namespace

LogParser::LogParser(std::string name, RowSink sink) : name_(std::move(name)), sink_(sink) {}

// Keeps the first reason only, and returns false so that a check can end in one return statement.
// The message names line_, which must already count the line at fault.
bool LogParser::Fail(const std::string& reason) {
    if (!failed_) error_ = name_ + ":" + std::to_string(line_) + ": " + reason;
    failed_ = true;
    return false;
}

bool LogParser::Feed(std::string_view bytes) {
    if (failed_) return false;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            carry_.append(bytes);
            // Keeps input without a newline from piling up in carry_. Such a line never reaches
            // TakeLine, which does the counting, so it is counted here.
            if (carry_.size() > LongestLine) {
                ++line_;
                return Fail("line too long for a flight log");
            }
            return true;
        }
        if (carry_.empty()) {
            if (!TakeLine(bytes.substr(0, end))) return false;
        } else {
            carry_.append(bytes.substr(0, end));
            const std::string line = std::move(carry_);
            carry_.clear();
            if (!TakeLine(line)) return false;
        }
        bytes.remove_prefix(end + 1);
    }
    return true;
}

bool LogParser::Finish() {
    if (failed_) return false;
    // Only a newline ends a row: a last row without one is refused even with all its fields there,
    // since its last figure may be cut short.
    if (!carry_.empty()) {
        ++line_;
        return Fail(headerSeen_ ? "torn row: the log ends inside it" : "not a flight log");
    }
    if (line_ == 0) {
        failed_ = true;
        error_ = name_ + ": empty file, not a flight log";
        return false;
    }
    if (rows_ == 0) {
        ++line_;
        return Fail("no rows after the header");
    }
    return true;
}

bool LogParser::TakeLine(std::string_view line) {
    ++line_;
    if (line.size() > LongestLine) return Fail("line too long for a flight log");
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return headerSeen_ ? TakeRow(line) : TakeHeader(line);
}

bool LogParser::TakeHeader(std::string_view line) {
    using namespace flightlog;
    // The comma makes the whole name match, not just its beginning, and gives the header at least
    // two fields.
    if (!line.starts_with(std::string(ColumnNames[Pass]) + ","))
        return Fail("not a flight log (the first line is not its header)");
    // SIZE_MAX marks a column not found yet. The columns after the first may stand in any order,
    // unknown names are passed over, and of a repeated name the first place counts.
    position_.fill(SIZE_MAX);
    size_t index = 0;
    for (size_t start = 0;; ++index) {
        const size_t comma = line.find(',', start);
        // At the last name comma is npos; the length is then huge and substr cuts it to the end of
        // the line.
        const std::string_view name = line.substr(start, comma - start);
        for (size_t c = 0; c < ColumnCount; ++c)
            if (name == ColumnNames[c] && position_[c] == SIZE_MAX) position_[c] = index;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    fieldCount_ = index + 1;
    for (size_t c = 0; c < ColumnCount; ++c)
        if (position_[c] == SIZE_MAX) return Fail("missing column " + Quoted(ColumnNames[c]));
    headerSeen_ = true;
    return true;
}

bool LogParser::TakeRow(std::string_view line) {
    using namespace flightlog;
    // Splits on commas; a row with fewer or more fields than the header is torn.
    std::string_view fields[64];
    // Counting goes on past the 64 fields that fit, so that the error gives the true number. An
    // empty line counts as one field and so is torn.
    size_t count = 0;
    size_t start = 0;
    for (;;) {
        const char* comma =
            static_cast<const char*>(std::memchr(line.data() + start, ',', line.size() - start));
        const size_t end = comma ? size_t(comma - line.data()) : line.size();
        if (count < 64) fields[count] = line.substr(start, end - start);
        ++count;
        if (!comma) break;
        start = end + 1;
    }
    if (count != fieldCount_ || count > 64)
        return Fail("torn row: " + std::to_string(count) + " fields, the header has " +
                    std::to_string(fieldCount_));

    auto field = [&](Column c) { return fields[position_[c]]; };
    // from_chars stops at the first character it can't use, so 12x would give 12; comparing its
    // end with the field's end refuses that.
    auto real = [&](Column c, double& value) {
        const std::string_view f = field(c);
        const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
        if (f.empty() || ec != std::errc() || end != f.data() + f.size())
            return Fail("column " + Quoted(ColumnNames[c]) + ": " + Shown(f) + " is not a number");
        return true;
    };

    uint64_t pass = 0;
    const std::string_view p = field(Pass);
    const auto [passEnd, passError] = std::from_chars(p.data(), p.data() + p.size(), pass);
    if (p.empty() || passError != std::errc() || passEnd != p.data() + p.size())
        return Fail("column \"pass\": " + Shown(p) + " is not a pass number");
    // Passes count up from 0 without a gap: after three rows pass 3 is due. A lost or doubled row
    // is caught here.
    if (pass != rows_)
        return Fail("pass " + std::to_string(pass) + " where pass " + std::to_string(rows_) +
                    " was due");

    const std::string_view k = field(Key);
    int key = -1;
    if (!k.empty()) {
        const auto [keyEnd, keyError] = std::from_chars(k.data(), k.data() + k.size(), key);
        if (keyError != std::errc() || keyEnd != k.data() + k.size() || key < 0 || key > 255)
            return Fail("column \"key\": " + Shown(k) + " is not a key code");
    }

    const std::string_view flag = field(ToFromFlag);
    if (flag.size() != 1 || (flag[0] != 'f' && flag[0] != 't' && flag[0] != 'n'))
        return Fail("column \"toFromFlag\": " + Shown(flag) + " is not f, t or n");

    LogRow& r = row_;
    if (!real(AircraftX, r.aircraftX) || !real(AircraftY, r.aircraftY) ||
        !real(Heading, r.heading) || !real(Speed, r.speed) || !real(TurnRate, r.turnRate) ||
        !real(Distance, r.distance) || !real(Radial, r.radial) ||
        !real(RelativeBearing, r.relativeBearing) || !real(ObsCourse, r.obsCourse) ||
        !real(CdiDeflection, r.cdiDeflection))
        return false;
    r.pass = pass;
    r.key = key;
    r.toFromFlag = flag[0];
    ++rows_;
    sink_(r);
    return true;
}

// On failure the rows before the fault have already reached the sink. error has to come in empty,
// as the parser's message is copied only into an empty one.
bool ReadLogFile(const std::string& path, const LogParser::RowSink& sink, std::string& error,
                 const std::function<void(uint64_t, uint64_t)>& progress) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : path;
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "can't read " + name + ": " + std::strerror(errno);
        return false;
    }
    LogParser parser(name, sink);
    // One buffer shared by all calls, so two of them must not run at the same time, nor a sink
    // start another.
    static char buffer[1 << 20];
    uint64_t total = 0, reported = 0;
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "can't read " + name + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) {
            ok = parser.Finish();
            break;
        }
        if (!parser.Feed(std::string_view(buffer, size_t(n)))) {
            ok = false;
            break;
        }
        total += uint64_t(n);
        // Reports after at least 16 MiB more, so a shorter log never calls progress.
        if (progress && total - reported >= (16u << 20)) {
            reported = total;
            progress(total, parser.rows());
        }
    }
    if (!ok && error.empty()) error = parser.error();
    if (!standardInput) ::close(fd);
    return ok;
}

} // namespace debrief
