#pragma once
// Reversals, counted on every panel: a turn held for at least 3 s that takes the aircraft away
// from the selected course while the course lies off to the other side, beyond 2.5 degrees, as
// the VOR's needle, the HSI's bar or the ADF's bearing shows it. Away: the aircraft heads away
// from the course line, and turns further from it. The course's side is the one the HSI's bar
// shows from the aircraft: the side the needle shows while the heading is within 90 degrees of
// the course, the other one beyond (the needle's reverse sensing), so that a turn towards a
// reversed needle counts. Judged where the needle follows the aircraft (inside a window of the
// course, clear of the station), from the logged heading pass by pass.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace judging {

struct ReversalSample {
    uint64_t pass = 0;
    double heading = 0;  // as logged: a screen direction
    int course = 0;      // compass degrees
    double error = 0;    // degrees off the course as the needle shows it, positive: course left
    bool judged = false; // the needle follows the aircraft
    double x = 0, y = 0; // map units, where the aircraft is
};

struct Reversal {
    uint64_t pass = 0;    // the first pass of the turn away
    uint64_t endPass = 0; // its last
    int turn = 0;         // +1 right, -1 left
    int course = 0;
    double error = 0; // off the course as the turn began, positive: course left
    int di = 0;       // the DI's reading then
    double x = 0, y = 0;
};

struct ReversalRules {
    double passRate = 120;  // passes a second the flight was flown at
    double heldSeconds = 3; // a turn away this long is one
    double beyond = 2.5;    // degrees off the course, at least
    size_t mostKept = 1000; // further reversals are counted, not kept
};

// The sample of a VOR's needle set to a course: its deflection as model::cdiDeflection counts
// it, judged inside the course's windows and clear of the station (drill_criteria.h's
// nearStation).
ReversalSample NeedleSample(uint64_t pass, double heading, double distance, double radial,
                            int course, double cdiDeflection, double x, double y);

class ReversalCounter {
  public:
    explicit ReversalCounter(const ReversalRules& rules = {});
    void Take(const ReversalSample& s);
    // The aircraft was put elsewhere (model/placement.h): no turn joins the samples either side.
    void Break() { any_ = inTurn_ = false; }

    uint64_t count() const { return kept_.size() + dropped_; }
    const std::vector<Reversal>& reversals() const { return kept_; }

  private:
    ReversalRules rules_;
    uint64_t heldPasses_;
    bool any_ = false, inTurn_ = false, counted_ = false;
    double lastHeading_ = 0;
    Reversal turn_; // the turn away under way
    std::vector<Reversal> kept_;
    uint64_t dropped_ = 0;
};

} // namespace judging
