#pragma once
// Where a drill stands while it is flown, for the pilot to see beside the screen: the stage
// the flight is in and the times that count for it. Worked out from the judge's counts after
// every pass; its figures are whole seconds, so that it changes at most once a second and its
// text need be made again only then.

#include <string>
#include <vector>

namespace judging {

enum class DrillStage {
    NotStarted,   // the flight has not begun
    ToTheStation, // the task begins over the station, not yet reached
    Intercepting, // not on the course
    Establishing, // on the course, not yet for long enough
    Tracking,     // established; the track not yet long enough to be judged
    Complete,     // every criterion has its figure: Esc now ends the drill with its verdict
    OutOfTime,    // not established in time: the drill is failed whatever follows
    Over,         // the task ended (inbound, at the station) before it was complete
};

struct DrillProgress {
    DrillStage stage = DrillStage::NotStarted;
    unsigned seconds = 0;          // Establishing, Tracking, Complete: toward the stage's goal
    unsigned secondsNeeded = 0;    // that goal
    unsigned secondsLeft = 0;      // ToTheStation, Intercepting, Establishing: to be established
    unsigned establishedAfter = 0; // Tracking, Complete: seconds from the start
    unsigned onCoursePercent = 0;  // Tracking, Complete: of the time tracked, rounded down
    unsigned onCourseNeeded = 0;   // percent
    unsigned timeLimit = 0;        // OutOfTime: the seconds it had
    bool operator==(const DrillProgress&) const = default;
};

// A line or three for the pilot: "established after 0:32", "tracking 0:12 of 0:15", ...
std::vector<std::string> ProgressLines(const DrillProgress& progress);

} // namespace judging
