#pragma once
// Where a drill stands while it is flown, for the pilot to see beside the screen: the stage
// the flight is in and the times that count for it. Worked out from the judge's counts after
// every pass; its figures are whole seconds, so that it changes at most once a second and its
// text need be made again only then.

#include <cstdint>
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
    HoldEntry,    // a hold: over the station, flying the entry back to it
    Holding,      // a hold: flying the circuits, not yet enough of them
    ToTheArc,     // an arc: not yet on it
    OnTheArc,     // an arc: on it, before the last radial
    FinalRadial,  // an arc: the last radial inbound, not yet at 0.2 on the DME
    Repositioned, // the instructor put the aircraft elsewhere: the drill is no longer graded
};

// The kind of drill the figures are of.
enum class ProgressOf { Intercept, Hold, Arc };

struct DrillProgress {
    DrillStage stage = DrillStage::NotStarted;
    ProgressOf of = ProgressOf::Intercept;
    unsigned seconds = 0;          // Establishing, Tracking, Complete: toward the stage's goal;
                                   // a hold's leg under way, or its entry since the station
    unsigned secondsNeeded = 0;    // that goal
    unsigned secondsLeft = 0;      // ToTheStation, Intercepting, Establishing: to be established
    unsigned establishedAfter = 0; // Tracking, Complete: seconds from the start
    unsigned onCoursePercent = 0;  // Tracking, Complete: of the time tracked, rounded down
    unsigned onCourseNeeded = 0;   // percent
    unsigned timeLimit = 0;        // OutOfTime: the seconds it had
    // A hold: the entries due (model::EntryBit) and the DI over the station; the entry flown
    // (model::HoldEntry, -1 not yet told, 3 none of them); the circuit under way and the leg
    // (0 turning, 1 outbound, 2 inbound), with its time in seconds; the last inbound leg's.
    unsigned entriesDue = 0;
    int diAtStation = 0, entryFlown = -1;
    unsigned circuit = 0, circuitsNeeded = 0;
    int leg = 0;
    unsigned lastInbound = 0;
    bool anyInbound = false;
    // An arc: the share of its time within the band so far and the share needed, percent; the
    // degrees of it to go.
    unsigned percent = 0, percentNeeded = 0, degreesToGo = 0;
    bool operator==(const DrillProgress&) const = default;
};

// Before a hold's or an arc's first goal (the station, the arc) is reached after lastPass:
// the seconds left to reach it, or out of time once the limit has passed.
DrillProgress BeforeTheFirstGoal(DrillStage waiting, uint64_t lastPass, double passRate,
                                 double timeLimitSeconds);

// A line or three for the pilot: "established after 0:32", "tracking 0:12 of 0:15", ...
std::vector<std::string> ProgressLines(const DrillProgress& progress);

} // namespace judging
