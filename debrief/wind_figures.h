#pragma once
// What the wind did to each intercept, once established: the wind correction held (the DI
// against the course, on average), the one the wind needs at the airspeed flown, and the drift
// (the track over the ground against the heading). Taken row by row beside the Judge, a few
// sums per intercept.

#include "flightlog/log_reader.h"
#include "judging/drill_record.h"
#include "judging/judgement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace debrief {

using namespace judging;

struct InterceptWind {
    double correctionHeld = 0; // degrees, positive: the DI right of the course
    double drift = 0;          // degrees, positive: the track right of the heading
    double airspeed = 0;       // map units a pass
};

class WindFigures {
  public:
    // aspectRatio: of the screen the log was flown on, for the direction of the track; course:
    // the one every intercept is judged on (a drill's), or none for the OBS course of each.
    explicit WindFigures(double aspectRatio, std::optional<int> course = std::nullopt);
    // A row, after the judge took it.
    void Take(const flightlog::LogRow& row, const Judge& judge);
    // After the judge's Finish.
    void Finish(const Judge& judge);
    // One for each intercept the judge kept, in its order.
    const std::vector<InterceptWind>& intercepts() const { return figures_; }

  private:
    void Close(const Judge& judge);

    double aspectRatio_;
    std::optional<int> course_;
    uint64_t events_ = 0; // intercepts kept and dropped when last looked at
    bool any_ = false;
    flightlog::LogRow last_;
    // Over the established passes of the stretch under way: DI off a reference course, drift
    // over the passes that moved, airspeed.
    int reference_ = 0;
    uint64_t passes_ = 0, moved_ = 0;
    double correction_ = 0, drift_ = 0, speed_ = 0;
    std::vector<InterceptWind> figures_;
};

// For a flight with a record of a wind, the standard receiver or the hood: a line of them, and
// for every intercept in a wind its course, flag, correction held and needed, and drift.
std::vector<std::string> WindLines(const Judge& judge, const WindFigures& figures,
                                   const DrillRecord& record);

} // namespace debrief
