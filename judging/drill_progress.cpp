// Where a drill stands while it is flown, and how the pilot is told.
#include "judging/drill_progress.h"

#include "judging/drill_text.h"
#include "judging/drill_verdict.h"

#include <cmath>

namespace judging {

DrillProgress DrillJudge::Progress() const {
    const auto whole = [&](double passes) { return unsigned(passes / passRate_); };
    const double limit = Limits.timeLimitSeconds * passRate_; // in passes
    DrillProgress p;
    // The earliest pass a stretch on the course can start from (or did) and still count as
    // established in time; past the limit nothing that follows can pass the drill.
    const double start = established_ || runOpen_ ? double(runStart_) : double(lastPass_ + 1);
    if (start > limit) {
        p.stage = DrillStage::OutOfTime;
        p.timeLimit = unsigned(Limits.timeLimitSeconds);
        return p;
    }
    if (established_) {
        p.establishedAfter = whole(double(runStart_));
        p.seconds = whole(double(counted_));
        p.secondsNeeded = unsigned(Limits.shortestTrackSeconds);
        p.onCoursePercent = counted_ ? unsigned(within_ * 100 / counted_) : 0;
        p.onCourseNeeded = unsigned(std::lround(Limits.onCourseShare * 100));
        // As the verdict counts it: the time tracked is long enough to be judged.
        const bool tracked = double(counted_) / passRate_ >= Limits.shortestTrackSeconds;
        p.stage = tracked ? DrillStage::Complete : done_ ? DrillStage::Over : DrillStage::Tracking;
        return p;
    }
    if (done_) {
        p.stage = DrillStage::Over;
        return p;
    }
    p.secondsLeft = whole(std::max(0.0, limit - double(lastPass_)));
    if (!begun_) {
        p.stage = DrillStage::ToTheStation;
    } else if (runOpen_) {
        p.stage = DrillStage::Establishing;
        p.seconds = whole(double(lastPass_ - runStart_ + 1));
        p.secondsNeeded = unsigned(Limits.establishedSeconds);
    } else {
        p.stage = DrillStage::Intercepting;
    }
    return p;
}

std::vector<std::string> ProgressLines(const DrillProgress& p) {
    const auto time = [](unsigned seconds) { return SecondsAsTime(seconds); };
    const std::string left = time(p.secondsLeft) + " left to establish";
    const std::string onCourse = "on course " + std::to_string(p.onCoursePercent) + "%";
    switch (p.stage) {
    case DrillStage::NotStarted: return {"not started yet"};
    case DrillStage::ToTheStation: return {"not yet over the station", left};
    case DrillStage::Intercepting: return {"not established", left};
    case DrillStage::Establishing:
        return {"establishing " + time(p.seconds) + " of " + time(p.secondsNeeded), left};
    case DrillStage::Tracking:
        return {"established after " + time(p.establishedAfter),
                "tracking " + time(p.seconds) + " of " + time(p.secondsNeeded),
                onCourse + " (" + std::to_string(p.onCourseNeeded) + "% needed)"};
    case DrillStage::Complete:
        return {"established after " + time(p.establishedAfter),
                "tracked " + time(p.seconds) + ", " + onCourse, "drill complete: Esc ends it"};
    case DrillStage::OutOfTime:
        return {"not established within " + time(p.timeLimit), "drill failed: Esc ends it"};
    case DrillStage::Over: return {"over the station", "drill over: Esc ends it"};
    }
    return {};
}

} // namespace judging
