#pragma once
// A station passage found pass by pass, the one way a drill's verdict, its progress lines and
// the debrief find it: the aircraft passing the station. Over it, a closest approach within the
// NAV cone (0.1 on the DME) is a passage, whatever the aircraft did there. Wider, to 0.2 on the
// DME, the aircraft passes when it flies past: when its track crosses the line through the
// station square to the track it came in on, which on a straight track is where it comes
// closest. A turn made near the station swings the ADF needle to the tail without that: the
// aircraft turns away before it reaches the line. Once it has passed, the next passage is looked
// for after it has been out to 0.4 on the DME.

#include "judging/drill_criteria.h"

#include <cstdint>

namespace judging {

struct PassageRules {
    double cone = Limits.stationRadius;      // map units: a closest approach this close
    double widest = Limits.crossingRadius;   // ... or flying past this close
    double rearm = Limits.crossingExcursion; // out this far before the next one
};

struct StationPassage {
    uint64_t closestPass = 0; // the closest approach (the DME's least), where it is found
    double leastDistance = 0; // map units, then
    double heading = 0;       // logged heading, then
    double x = 0, y = 0;      // map units from the station, y downward, then
    uint64_t abeamPass = 0;   // the ADF needle first pointed into the tail half of its card
                              // after the nose half, on the way in or out (0: it never did)
};

class PassageWatch {
  public:
    explicit PassageWatch(const PassageRules& rules = {});
    // One pass's state: the heading, and the distance and radial before the pass's move. True
    // at the pass that finds a passage (latest() is then the new one).
    bool Take(uint64_t pass, double heading, double distance, double radial);
    // The passage found last; its abeam pass may still come while its visit lasts.
    const StationPassage& latest() const { return latest_; }
    // Whether the aircraft is still within the widest radius of the passage found last.
    bool visiting() const { return inVisit_ && passed_; }

  private:
    PassageRules rules_;
    bool any_ = false;
    double lastX_ = 0, lastY_ = 0;
    bool armed_ = true;              // out far enough since the last passage for another
    bool inVisit_ = false;           // within the widest radius, having come in armed
    bool passed_ = false;            // the visit's passage found
    double trackX_ = 0, trackY_ = 0; // the track it came in on, a unit step
    bool stationAhead_ = false;      // ahead of the line square to that track
    bool noseHalf_ = false;          // the ADF needle in the nose half, this visit
    StationPassage closest_;         // the closest approach of the visit so far
    StationPassage latest_;
};

} // namespace judging
