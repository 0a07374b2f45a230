#include "flightlog/log_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace flightlog {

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
    if (!line.starts_with(std::string(ColumnNames[Pass]) + ","))
        return Fail("not a flight log (the first line is not its header)");
    position_.fill(SIZE_MAX);
    size_t index = 0;
    for (size_t start = 0;; ++index) {
        const size_t comma = line.find(',', start);
        const std::string_view name = line.substr(start, comma - start);
        for (size_t c = 0; c < ColumnCount; ++c)
            if (name == ColumnNames[c] && position_[c] == SIZE_MAX) position_[c] = index;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    fieldCount_ = index + 1;
    for (size_t c = 0; c < EveryFlightsColumns; ++c)
        if (position_[c] == SIZE_MAX) return Fail("missing column " + Quoted(ColumnNames[c]));
    // A flight with altitude logs both of its columns; a flight without, neither.
    altitudeLogged_ = position_[Altitude] != SIZE_MAX;
    if (altitudeLogged_ != (position_[VerticalSpeed] != SIZE_MAX)) {
        const Column missing = altitudeLogged_ ? VerticalSpeed : Altitude;
        const Column present = altitudeLogged_ ? Altitude : VerticalSpeed;
        return Fail("missing column " + Quoted(ColumnNames[missing]) + ", which goes with " +
                    Quoted(ColumnNames[present]));
    }
    headerSeen_ = true;
    return true;
}

bool LogParser::TakeRow(std::string_view line) {
    // Splits on commas; a row with fewer or more fields than the header is torn.
    std::string_view fields[64];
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
    auto real = [&](Column c, double& value) {
        const std::string_view f = field(c);
        const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
        // The trainer never logs nan or inf; from_chars would take them.
        if (f.empty() || ec != std::errc() || end != f.data() + f.size() || !std::isfinite(value))
            return Fail("column " + Quoted(ColumnNames[c]) + ": " + Shown(f) + " is not a number");
        return true;
    };

    uint64_t pass = 0;
    const std::string_view p = field(Pass);
    const auto [passEnd, passError] = std::from_chars(p.data(), p.data() + p.size(), pass);
    if (p.empty() || passError != std::errc() || passEnd != p.data() + p.size())
        return Fail("column \"pass\": " + Shown(p) + " is not a pass number");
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
    r.altitudeLogged = altitudeLogged_;
    if (altitudeLogged_ && (!real(Altitude, r.altitude) || !real(VerticalSpeed, r.verticalSpeed)))
        return false;
    r.pass = pass;
    r.key = key;
    r.toFromFlag = flag[0];
    ++rows_;
    sink_(r);
    return true;
}

LogParser LogParser::ResumedAt(uint64_t linesBefore, RowSink sink) const {
    LogParser p(*this);
    p.sink_ = std::move(sink);
    p.carry_.clear();
    p.line_ = linesBefore;
    p.rows_ = linesBefore - 1;
    return p;
}

namespace {

// Opens the log at path ("-": standard input); -1 with the error set.
int OpenLog(const std::string& path, const std::string& name, std::string& error) {
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) error = "can't read " + name + ": " + std::strerror(errno);
    return fd;
}

} // namespace

bool ReadLogFileHere(const std::string& path, const LogParser::RowSink& sink, std::string& error) {
    const std::string name = path == "-" ? "standard input" : path;
    const int fd = OpenLog(path, name, error);
    if (fd < 0) return false;
    LogParser parser(name, sink);
    std::vector<char> buffer(1 << 20);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "can't read " + name + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0 || !parser.Feed(std::string_view(buffer.data(), size_t(n)))) {
            ok = n == 0 && parser.Finish();
            if (!ok) error = parser.error();
            break;
        }
    }
    if (fd != STDIN_FILENO) ::close(fd);
    return ok;
}

namespace {

// Whole lines of one buffer, read in pieces on several threads at once, each piece into its
// own rows; the rows are handed on in order later, while the next buffer is being read.
// Parsing the numbers is most of the work, the judgement little.
class Batch {
  public:
    // lines: whole lines, each ending in a newline, that start after line linesBefore;
    // they must stay in place until Deliver. Returns the number of lines.
    uint64_t Start(const LogParser& header, std::string_view lines, uint64_t linesBefore,
                   unsigned workers) {
        pieces_.clear();
        const size_t share = lines.size() / workers + 1;
        while (!lines.empty()) {
            const size_t newline = lines.size() <= share ? lines.npos : lines.find('\n', share);
            const size_t end = newline == lines.npos ? lines.size() : newline + 1;
            pieces_.push_back(lines.substr(0, end));
            lines.remove_prefix(end);
        }
        if (rows_.size() < pieces_.size()) rows_.resize(pieces_.size());
        parsers_.clear();
        const uint64_t first = linesBefore;
        for (size_t i = 0; i < pieces_.size(); ++i) {
            rows_[i].clear();
            parsers_.push_back(header.ResumedAt(
                linesBefore, [this, i](const LogRow& r) { rows_[i].push_back(r); }));
            linesBefore += uint64_t(std::count(pieces_[i].begin(), pieces_[i].end(), '\n'));
        }
        for (size_t i = 0; i < pieces_.size(); ++i)
            threads_.emplace_back([this, i] { parsers_[i].Feed(pieces_[i]); });
        return linesBefore - first;
    }

    // Waits for the pieces and gives their rows to sink in order, up to the first error.
    bool Deliver(const LogParser::RowSink& sink, std::string& error) {
        Join();
        for (size_t i = 0; i < pieces_.size(); ++i) {
            for (const LogRow& r : rows_[i]) sink(r);
            if (!parsers_[i].error().empty()) {
                error = parsers_[i].error();
                pieces_.clear();
                return false;
            }
        }
        pieces_.clear();
        return true;
    }

    void Join() {
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }
    bool Running() const { return !pieces_.empty(); }
    ~Batch() { Join(); }

  private:
    std::vector<std::string_view> pieces_;
    std::vector<LogParser> parsers_;
    std::vector<std::vector<LogRow>> rows_;
    std::vector<std::thread> threads_;
};

} // namespace

bool ReadLogFile(const std::string& path, const LogParser::RowSink& sink, std::string& error,
                 const std::function<void(uint64_t, uint64_t)>& progress) {
    // VANTOREL_READER_THREADS, set by the build: at most six, or one where there are no threads
    // (the page), which reads on its one thread.
    const unsigned workers =
        std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, VANTOREL_READER_THREADS);
    if (workers == 1) return ReadLogFileHere(path, sink, error);
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : path;
    const int fd = OpenLog(path, name, error);
    if (fd < 0) return false;
    // The header is read on its own. Then two buffers take turns: while the whole lines of one
    // are parsed, the rows of the other are handed on and it is filled again, starting with
    // the part line left at the end of the first.
    constexpr size_t BufferSize = 4 << 20;
    std::vector<char> buffers[2] = {std::vector<char>(BufferSize), std::vector<char>(BufferSize)};
    Batch batches[2];
    LogParser parser(name, sink);
    uint64_t total = 0, reported = 0, lines = 0, rows = 0;
    const LogParser::RowSink counted = [&](const LogRow& r) {
        ++rows;
        sink(r);
    };
    int now = 0;
    size_t kept = 0;
    bool ok = true;
    for (;;) {
        std::vector<char>& buffer = buffers[now];
        // Filled up before it is parsed, so that a pipe's small reads still make large pieces.
        ssize_t n = 0;
        while (kept + size_t(n) < buffer.size()) {
            const ssize_t got =
                ::read(fd, buffer.data() + kept + size_t(n), buffer.size() - kept - size_t(n));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                if (got < 0) n = -1;
                break;
            }
            n += got;
        }
        if (n < 0) {
            error = "can't read " + name + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        std::string_view data(buffer.data(), kept + size_t(n));
        total += uint64_t(n);
        if (n == 0) {
            // The end: what is left is a part line, or nothing; the parser says which.
            if (batches[1 - now].Running() && !batches[1 - now].Deliver(counted, error)) {
                ok = false;
                break;
            }
            LogParser last = parser.headerSeen() ? parser.ResumedAt(lines, counted) : parser;
            ok = last.Feed(data) && last.Finish();
            if (!ok) error = last.error();
            break;
        }
        if (!parser.headerSeen()) {
            const size_t end = data.find('\n');
            if (end == std::string_view::npos && data.size() < LongestLine) {
                kept = data.size();
                continue;
            }
            if (!parser.Feed(data.substr(0, end == data.npos ? data.size() : end + 1))) {
                error = parser.error();
                ok = false;
                break;
            }
            lines = 1;
            data.remove_prefix(end + 1);
        }
        const size_t whole = data.rfind('\n') + 1; // 0 when there is no newline
        if (whole == 0 && data.size() > LongestLine) {
            if (batches[1 - now].Running() && !batches[1 - now].Deliver(counted, error)) {
                ok = false;
                break;
            }
            LogParser last = parser.ResumedAt(lines, counted);
            last.Feed(data);
            error = last.error();
            ok = false;
            break;
        }
        lines += batches[now].Start(parser, data.substr(0, whole), lines, workers);
        if (batches[1 - now].Running() && !batches[1 - now].Deliver(counted, error)) {
            ok = false;
            break;
        }
        // The other buffer's rows are handed on: it takes the part line and the next read.
        kept = data.size() - whole;
        std::memcpy(buffers[1 - now].data(), data.data() + whole, kept);
        now = 1 - now;
        if (progress && total - reported >= (16u << 20)) {
            reported = total;
            progress(total, rows);
        }
    }
    batches[0].Join();
    batches[1].Join();
    if (!standardInput) ::close(fd);
    return ok;
}

} // namespace flightlog
