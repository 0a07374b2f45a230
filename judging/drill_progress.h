#pragma once
// Where a drill stands while it is flown, for the pilot to see beside the screen: the stage the
// flight is in and the times that count for it. Each kind's judge keeps its own figures for it
// (whole seconds and percents, so that it changes at most once a second and its text need be
// made again only then) and its row tells them (DrillProcedure::ProgressLines). They are held
// here as whole numbers bit for bit, so that the progress of any kind is compared, kept and
// replayed alike, and cheaply after every pass.

#include "model/drill.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace judging {

// Where a drill stands whatever its kind: not begun, judged by its kind, or no longer graded
// (the instructor put the aircraft elsewhere).
enum class DrillStanding : uint8_t { NotStarted, Judged, NotGraded };

struct DrillProgress {
    model::DrillKind kind{};
    DrillStanding standing = DrillStanding::NotStarted;
    std::array<uint32_t, 16> figures{}; // Judged: the kind's own

    bool operator==(const DrillProgress&) const = default;
};

// A kind's own figures as its progress, and back. T holds whole numbers of 32 bits and nothing
// else, so that equal figures are equal progress.
template <typename T> DrillProgress ProgressOfKind(model::DrillKind kind, const T& figures) {
    static_assert(std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T> &&
                  sizeof(T) <= sizeof(DrillProgress::figures));
    DrillProgress p;
    p.kind = kind;
    p.standing = DrillStanding::Judged;
    std::memcpy(p.figures.data(), &figures, sizeof figures);
    return p;
}
template <typename T> T FiguresOf(const DrillProgress& progress) {
    T figures{};
    std::memcpy(static_cast<void*>(&figures), progress.figures.data(), sizeof figures);
    return figures;
}

// Before a first goal (the station, the arc) is reached after lastPass: the seconds left to
// reach it within timeLimitSeconds, or out of time once the limit has passed.
struct TimeLeft {
    bool outOfTime;
    uint32_t secondsLeft; // not out of time
    uint32_t timeLimit;   // out of time: the seconds it had
};
TimeLeft TimeLeftAfter(uint64_t lastPass, double passRate, double timeLimitSeconds);

// A line or three for the pilot about the drill flown from start: "established after 0:32",
// "tracking 0:12 of 0:15", ...
std::vector<std::string> ProgressLines(const DrillProgress& progress,
                                       const model::DrillStart& start);

} // namespace judging
