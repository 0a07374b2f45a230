#pragma once
// Reads a flight log row by row as its bytes arrive, checking every field: memory stays the
// size of one line whatever the length of the log.

#include "flightlog/columns.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace flightlog {

struct LogRow {
    uint64_t pass = 0;
    int key = -1; // -1: no key read in this pass
    double aircraftX = 0, aircraftY = 0, heading = 0, speed = 0, turnRate = 0, distance = 0;
    double radial = 0, relativeBearing = 0, obsCourse = 0, cdiDeflection = 0;
    char toFromFlag = 'f';
    // A flight with altitude: feet above the field and feet a minute; 0 in any other.
    bool altitudeLogged = false;
    double altitude = 0, verticalSpeed = 0;
};

class LogParser {
  public:
    using RowSink = std::function<void(const LogRow&)>;

    // name is the file as errors should call it.
    LogParser(std::string name, RowSink sink);

    // Takes the next bytes of the log; false once it found an error (error() says which).
    bool Feed(std::string_view bytes);
    // The log has ended; false if it ended badly or an error was found before.
    bool Finish();

    const std::string& error() const { return error_; }
    uint64_t rows() const { return rows_; }
    uint64_t lines() const { return line_; }
    bool headerSeen() const { return headerSeen_; }

    // A parser that goes on from the start of line linesBefore + 1 of the same log, with
    // the header already read: each line after the header is one row, so it knows the pass
    // due there. Lets pieces of one log be read side by side and come to the same rows and
    // the same errors.
    LogParser ResumedAt(uint64_t linesBefore, RowSink sink) const;

  private:
    bool TakeLine(std::string_view line);
    bool TakeHeader(std::string_view line);
    bool TakeRow(std::string_view line);
    bool Fail(const std::string& reason);

    std::string name_;
    RowSink sink_;
    std::string carry_; // a line split between two Feed calls
    std::string error_;
    uint64_t line_ = 0, rows_ = 0;
    bool failed_ = false, headerSeen_ = false, altitudeLogged_ = false;
    size_t fieldCount_ = 0;
    // Where each known column sits in a row, found from the header.
    std::array<size_t, flightlog::ColumnCount> position_{};
    LogRow row_;
};

// Reads the file at path ("-": standard input) through a parser, on several threads where
// there are any; false with the error set. progress, when given, is called now and then with
// the bytes read so far (not where there is one thread).
bool ReadLogFile(const std::string& path, const LogParser::RowSink& sink, std::string& error,
                 const std::function<void(uint64_t bytes, uint64_t rows)>& progress = {});

// The same, read on the calling thread alone, as ReadLogFile reads where there are no other
// threads (the page).
bool ReadLogFileHere(const std::string& path, const LogParser::RowSink& sink, std::string& error);

} // namespace flightlog
