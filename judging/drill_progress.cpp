// Where a drill stands while it is flown, and how the pilot is told.
#include "judging/drill_progress.h"

#include "judging/drill_text.h"
#include "judging/drill_verdict.h"

#include <cmath>
#include <cstdio>

namespace judging {

DrillProgress BeforeTheFirstGoal(DrillStage waiting, uint64_t lastPass, double passRate,
                                 double timeLimitSeconds) {
    DrillProgress p;
    const double limit = timeLimitSeconds * passRate;
    if (double(lastPass + 1) > limit) {
        p.stage = DrillStage::OutOfTime;
        p.timeLimit = unsigned(timeLimitSeconds);
    } else {
        p.stage = waiting;
        p.secondsLeft = unsigned((limit - double(lastPass)) / passRate);
    }
    return p;
}

DrillProgress DrillJudge::Progress() const {
    if (hold_) {
        DrillProgress p = hold_->Progress();
        p.of = ProgressOf::Hold;
        return p;
    }
    if (arc_) {
        DrillProgress p = arc_->Progress();
        p.of = ProgressOf::Arc;
        return p;
    }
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
    // Only the station passage waits for the station; the others are judged from the start.
    if (!begun_ && start_.kind == model::DrillKind::StationPassage) {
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

namespace {

std::string EntryFlown(int entry) {
    return entry == 3 ? "none of the three" : model::HoldEntryName(model::HoldEntry(entry));
}

std::vector<std::string> HoldLines(const DrillProgress& p) {
    const auto time = [](unsigned seconds) { return SecondsAsTime(seconds); };
    const std::string di = CourseText(p.diAtStation);
    const std::string due = "entry due: " + HoldEntriesText(p.entriesDue) + " (DI " + di + ")";
    switch (p.stage) {
    case DrillStage::ToTheStation:
        return {"not yet over the station", time(p.secondsLeft) + " left to reach it"};
    case DrillStage::HoldEntry:
        if (p.entryFlown < 0) return {due, "entry " + time(p.seconds) + " from the station"};
        return {due, "entry flown: " + EntryFlown(p.entryFlown) + ", back to the fix"};
    case DrillStage::Holding:
    case DrillStage::Complete: {
        std::string circuit = "circuit " + std::to_string(p.circuit);
        if (p.stage == DrillStage::Holding) circuit += " of " + std::to_string(p.circuitsNeeded);
        circuit += p.leg == 1   ? ": outbound " + time(p.seconds)
                   : p.leg == 2 ? ": inbound " + time(p.seconds)
                                : ": turning";
        std::vector<std::string> lines = {circuit};
        if (p.anyInbound) lines.push_back("last inbound leg " + time(p.lastInbound));
        lines.push_back(p.stage == DrillStage::Complete
                            ? "drill complete: Esc ends it"
                            : "entry flown: " + EntryFlown(p.entryFlown));
        return lines;
    }
    case DrillStage::OutOfTime:
        return {"not over the station within " + time(p.timeLimit), "drill failed: Esc ends it"};
    default: return {"not started yet"};
    }
}

std::vector<std::string> ArcLines(const DrillProgress& p) {
    const auto time = [](unsigned seconds) { return SecondsAsTime(seconds); };
    const std::string band = "in the band " + std::to_string(p.percent) + "% (" +
                             std::to_string(p.percentNeeded) + "% needed)";
    const std::string onCourse = "on course " + std::to_string(p.onCoursePercent) + "% (" +
                                 std::to_string(p.onCourseNeeded) + "% needed)";
    switch (p.stage) {
    case DrillStage::ToTheArc:
        return {"not yet on the arc", time(p.secondsLeft) + " left to join it"};
    case DrillStage::OnTheArc:
        return {"on the arc, " + std::to_string(p.degreesToGo) + " degrees to go", band};
    case DrillStage::FinalRadial: return {"the last radial inbound", band, onCourse};
    case DrillStage::Complete: return {band, onCourse, "drill complete: Esc ends it"};
    case DrillStage::OutOfTime:
        return {"not on the arc within " + time(p.timeLimit), "drill failed: Esc ends it"};
    default: return {"not started yet"};
    }
}

} // namespace

std::vector<std::string> ProgressLines(const DrillProgress& p) {
    if (p.stage == DrillStage::Repositioned) return {std::string(NotGraded)};
    if (p.stage != DrillStage::NotStarted && p.of == ProgressOf::Hold) return HoldLines(p);
    if (p.stage != DrillStage::NotStarted && p.of == ProgressOf::Arc) return ArcLines(p);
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
    case DrillStage::HoldEntry:
    case DrillStage::Holding:
    case DrillStage::ToTheArc:
    case DrillStage::OnTheArc:
    case DrillStage::FinalRadial:
    case DrillStage::Repositioned: break; // a hold's, an arc's and the end of grading, above
    }
    return {};
}

} // namespace judging
