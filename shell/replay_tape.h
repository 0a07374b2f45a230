#pragma once
// A flight to replay, kept as states, not screens: read from its log, or flown again from a
// link's keys by the model alone. Of a stretch of passes that the panel shows alike (the same
// value on every instrument, panel::ValuesToShow) only the first pass's state is kept: a pass
// like the one before it draws nothing, so the replay goes over a stretch without drawing.
// A drill's progress is kept as it changed (at most once a second), so that the replay shows
// beside its screen where the drill stood at the pass on it.

#include "flightlog/flight_link.h"
#include "flightlog/log_reader.h"
#include "judging/drill_progress.h"
#include "model/map_marks.h"
#include "panel/shown_copies.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shell {

class ReplayTape {
  public:
    // The model's state now as pass `pass`, and the drill's progress once it was judged;
    // passes come in order from 0.
    void Add(uint64_t pass);
    void Clear();
    // Where the drill stood after `pass` was judged; none without a drill.
    std::optional<judging::DrillProgress> ProgressAt(uint64_t pass) const;

    uint64_t LastPass() const { return last_; }
    size_t Stretches() const { return stretches_.size(); }
    uint64_t FirstPassOf(size_t stretch) const { return stretches_[stretch].pass; }
    // Puts the state a stretch begins with into the model, for the panel to draw.
    void Restore(size_t stretch) const;

  private:
    // What the panel reads of the model.
    struct State {
        uint64_t pass;
        double aircraftX, aircraftY, heading, relativeBearing, cdiDeflection, distance, obsCourse;
        char toFromFlag;
    };
    // Beside each state, in a flight with altitude only: a flight without keeps no more.
    struct Altitude {
        double altitude, verticalSpeed;
        uint64_t clockSeconds;
    };
    std::vector<State> stretches_;
    std::vector<Altitude> altitudes_;
    // Beside each state, where the aircraft stands still for the pilot to find: the drill's
    // marks on the map (model/map_marks.h), whose change begins a stretch.
    std::vector<model::MapMarks> marks_;
    panel::ValuesToShow lastShown_{};
    uint64_t last_ = 0;
    // From each pass on, where the drill stood until the next.
    std::vector<std::pair<uint64_t, judging::DrillProgress>> progress_;
};

// The rows of a flight log, as the log reader gives them, into a tape (cleared first), every
// pass also to the drill's judge when a drill was chosen (drill_run.h), before the tape; a row
// that shows the aircraft put elsewhere ends the drill's grading, as the flight's placing did.
// A row whose state no flight reaches is refused, with a one-line message naming the log (name)
// and the line, and the rows after it are left out.
class LogToTape {
  public:
    LogToTape(std::string name, ReplayTape& tape);
    void Take(const flightlog::LogRow& row);
    const std::string& error() const { return error_; }

  private:
    std::string name_, error_;
    ReplayTape& tape_;
    flightlog::LogRow last_;
};

// Reads a flight log into the tape (LogToTape); false with the one-line message when it is
// not a whole flight log or holds a state no flight reaches.
bool ReadLogTape(const std::string& path, ReplayTape& tape, std::string& error);

// The record beside a log (PATH.drill), when there is one, chosen as the drill to judge with
// its pass rate; false with a one-line message when it can't be read or is not one.
bool ChooseDrillOfLog(const std::string& logPath, int& passRate, std::string& error);

// Flies the link's flight again, the model alone, into the tape: every pass also to the flight
// log (flight_log.h) and the drill's judge when they are open and chosen. Needs the graphics
// mode of the link's adapter (its aspect ratio) and the link's drill chosen.
void FlyLinkTape(const flightlog::FlightLink& link, ReplayTape& tape);

} // namespace shell
