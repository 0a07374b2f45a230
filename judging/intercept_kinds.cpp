#include "judging/intercept_kinds.h"

#include "judging/drill_text.h"
#include "judging/drill_verdict.h"

#include <algorithm>
#include <cmath>

namespace judging {

const InterceptProcedure VorOutboundDrill{InterceptTask::RadialOutbound};
const InterceptProcedure VorInboundDrill{InterceptTask::RadialInbound};
const InterceptProcedure AdfInboundDrill{InterceptTask::BearingInbound};
const InterceptProcedure StationPassageDrill{InterceptTask::StationPassage};

namespace {

// Where an intercept stands, as its progress keeps it.
enum class Stage : uint32_t {
    ToTheStation, // the task begins over the station, not yet reached
    Intercepting, // not on the course
    Establishing, // on the course, not yet for long enough
    Tracking,     // established; the track not yet long enough to be judged
    Complete,     // every criterion has its figure: Esc now ends the drill with its verdict
    OutOfTime,    // not established in time: the drill is failed whatever follows
    Over,         // the task ended (inbound, at the station) before it was complete
};

struct InterceptProgress {
    Stage stage = Stage::Intercepting;
    uint32_t seconds = 0;          // Establishing, Tracking, Complete: toward the stage's goal
    uint32_t secondsNeeded = 0;    // that goal
    uint32_t secondsLeft = 0;      // ToTheStation, Intercepting, Establishing: to be established
    uint32_t establishedAfter = 0; // Tracking, Complete: seconds from the start
    uint32_t onCoursePercent = 0;  // Tracking, Complete: of the time tracked, rounded down
    uint32_t onCourseNeeded = 0;   // percent
    uint32_t timeLimit = 0;        // OutOfTime: the seconds it had
};

} // namespace

// Named outside the file's own namespace: the course's judgement lets it amend the drill's own
// intercept (judgement.h).
class InterceptJudge final : public KindJudge {
  public:
    InterceptJudge(const InterceptProcedure& procedure, const model::DrillStart& start,
                   double passRate, const model::Wind& wind)
        : KindJudge(start, passRate, wind), procedure_(procedure),
          tolerance_(procedure.Tolerance()),
          establishedPasses_(uint64_t(std::ceil(Limits.establishedSeconds * passRate))) {}

    void Take(const DrillSample& s) override;
    DrillVerdict Verdict() const override;
    DrillProgress Progress() const override;
    Judge CourseJudgement() const override;

  private:
    // The intercept of a finished judgement that the verdict is on: the first established on
    // the course in the drill's direction; null when there is none.
    const Intercept* DrillIntercept(const Judge& judge) const;

    const InterceptProcedure& procedure_;
    double tolerance_;
    uint64_t establishedPasses_;
    uint64_t lastPass_ = 0; // the pass last taken
    bool begun_ = false;    // station passage: judged once over the station
    bool done_ = false;     // inbound: at the station the task is flown
    // The first time on the course, followed as the Judge follows it.
    bool onScale_ = false, fromStation_ = false, lastNear_ = false, runOpen_ = false;
    bool established_ = false, establishedFromStation_ = false;
    uint64_t runStart_ = 0, counted_ = 0, within_ = 0;
    // As the needle first came off full scale in the drill's window: the intercept the verdict
    // judges, whatever swings past full scale follow before it is established.
    bool cameIn_ = false, cameInFromStation_ = false;
    Intercept cameInAt_;
    // From the first capture (the needle within establishedWithin): the swing past the course.
    bool captured_ = false;
    double side_ = 1, overshoot_ = 0;
    // Over the time on course: the DI against the course, and the airspeed.
    uint64_t heldPasses_ = 0;
    double correctionSum_ = 0, speedSum_ = 0;
};

void InterceptJudge::Take(const DrillSample& s) {
    lastPass_ = s.pass;
    if (done_) return;
    if (!begun_) {
        // Station passage: nothing counts until the aircraft has been over the station.
        begun_ = !procedure_.FromTheStation() || s.distance <= Limits.stationRadius;
        if (!begun_) return;
    }
    if (!procedure_.Outbound() && s.distance <= Limits.stationRadius) {
        done_ = true;
        // Over the station the needle follows no more: the course's stretch ends here, not
        // at the end of the flight, for what reads the course's judgement as it goes.
        TakeCourse(s);
        return;
    }

    TakeCourse(s);
    const double course = start_.course;

    // The same first stretch on the course as the Judge finds, to count the time on course
    // from its established pass and to know whether it began over the station.
    const char wanted = procedure_.Outbound() ? 'f' : 't';
    const double deviation = NeedleDeviation(deflection_);
    const bool onScale =
        NeedleLive(s.distance, s.radial, course) && std::fabs(deviation) < FullScale;
    const double error = model::AngleBetween(s.radial, start_.judgedRadial);
    if (!established_) {
        if (onScale && !onScale_) {
            fromStation_ = lastNear_;
            if (!cameIn_ && flag_ == wanted) {
                cameIn_ = true;
                cameInAt_.fullScalePass = s.pass;
                cameInAt_.diAtFullScale = DiReading(s.heading);
                cameInAt_.angle = AngleBetween(cameInAt_.diAtFullScale, start_.course);
                cameInFromStation_ = lastNear_;
            }
            // The side it came in from; after the first capture, a swing back in from the far
            // side does not change it.
            if (!captured_) side_ = error < 0 ? -1 : 1;
        }
        const bool close =
            onScale && flag_ == wanted && std::fabs(deviation) <= Limits.establishedWithin;
        if (!close) {
            runOpen_ = false;
        } else {
            if (!runOpen_) runStart_ = s.pass;
            runOpen_ = true;
            captured_ = true;
            if (s.pass - runStart_ + 1 >= establishedPasses_) {
                established_ = true;
                establishedFromStation_ = cameInFromStation_ || fromStation_;
                counted_ = within_ = s.pass - runStart_ + 1;
            }
        }
    } else if (s.distance > Limits.nearStation) {
        ++counted_;
        within_ += std::fabs(error) <= tolerance_;
        ++heldPasses_;
        correctionSum_ += model::AngleBetween(DiReading(s.heading), start_.course);
        speedSum_ += s.speed;
    }
    // From the first capture until established, whatever the needle shows: how far past the
    // course the aircraft swung, on the side away from the one it came in from.
    if (captured_ && !established_ && s.distance > Limits.nearStation)
        overshoot_ = std::max(overshoot_, -side_ * error);
    onScale_ = onScale;
    lastNear_ = s.distance <= Limits.nearStation;
}

const Intercept* InterceptJudge::DrillIntercept(const Judge& judge) const {
    const char wanted = procedure_.Outbound() ? 'f' : 't';
    for (const Intercept& i : judge.intercepts())
        if (i.flag == wanted && i.establishedPass == runStart_ && established_) return &i;
    return nullptr;
}

Judge InterceptJudge::CourseJudgement() const {
    Judge judge = KindJudge::CourseJudgement();
    if (const Intercept* i = DrillIntercept(judge)) {
        Intercept& drill = judge.intercepts_[size_t(i - judge.intercepts_.data())];
        drill.overshoot = overshoot_;
        // A swing past full scale on the far side ends a stretch on the course, and the one in
        // which it was established began on the way back: the intercept began before it.
        if (cameIn_ && cameInAt_.fullScalePass < drill.fullScalePass) {
            drill.fullScalePass = cameInAt_.fullScalePass;
            drill.diAtFullScale = cameInAt_.diAtFullScale;
            drill.angle = cameInAt_.angle;
        }
    }
    return judge;
}

namespace {

// The criteria's words: the label from the limits, the figure as the flight came to it.
void Tell(CriterionResult& r, double tolerance, bool established) {
    const auto& L = Limits;
    const std::string share = PlainNumber(L.onCourseShare * 100);
    if (r.criterion == &criteria::Established) {
        r.label = "established within " + SecondsAsTime(L.timeLimitSeconds);
        r.told = established ? "after " + SecondsAsTime(r.figure) : "never";
        return;
    }
    if (r.criterion == &criteria::InterceptAngle) {
        r.label = "intercept angle " + PlainNumber(L.interceptMin) + " to " +
                  PlainNumber(L.interceptMax) + " degrees";
        r.told =
            r.judged ? PlainNumber(r.figure) + " degrees" : "out of the station onto the course";
    } else if (r.criterion == &criteria::Overshoot) {
        r.label = "overshoot at most " + PlainNumber(tolerance) + " degrees";
        r.told = Degrees(r.figure);
    } else {
        r.label = "within " + PlainNumber(tolerance) + " degrees " + share + "% of the time";
        r.told = Percent(r.figure) + " of " + SecondsAsTime(r.seconds);
        if (r.seconds < L.shortestTrackSeconds)
            r.told += ", less than " + SecondsAsTime(L.shortestTrackSeconds);
    }
    if (!established) r.told = "not established";
}

} // namespace

DrillVerdict InterceptJudge::Verdict() const {
    const Judge judge = CourseJudgement();
    const Intercept* intercept = DrillIntercept(judge);
    const double established = intercept ? double(intercept->establishedPass) / passRate_ : 0;
    const double share = counted_ ? double(within_) / double(counted_) : 0;
    // Out of the station onto the course is the passage's own way in, not an intercept.
    const bool angleJudged = !intercept || !establishedFromStation_ || !procedure_.FromTheStation();
    const int angle = intercept ? intercept->angle : 0;
    const double tracked = double(counted_) / passRate_;
    std::vector<CriterionResult> results = {
        {&criteria::Established, true, intercept && established <= Limits.timeLimitSeconds,
         established, 0},
        {&criteria::InterceptAngle, angleJudged,
         intercept &&
             (!angleJudged || (angle >= Limits.interceptMin && angle <= Limits.interceptMax)),
         double(angle), 0},
        {&criteria::Overshoot, true, intercept && overshoot_ <= tolerance_, overshoot_, 0},
        {&criteria::OnCourse, true,
         intercept && tracked >= Limits.shortestTrackSeconds && share >= Limits.onCourseShare,
         share, tracked},
    };
    for (CriterionResult& r : results) Tell(r, tolerance_, intercept != nullptr);
    DrillVerdict v = VerdictWith(std::move(results));
    v.established = intercept != nullptr;
    // Averaged over the time on course after it was found established; before it, at the
    // start's speed.
    const double held = double(heldPasses_);
    v.correctionHeld = heldPasses_ ? correctionSum_ / held : 0;
    v.correctionNeeded =
        model::CorrectionAngle(wind_, start_.course, heldPasses_ ? speedSum_ / held : start_.speed);
    return v;
}

DrillProgress InterceptJudge::Progress() const {
    const auto whole = [&](double passes) { return uint32_t(passes / passRate_); };
    const double limit = Limits.timeLimitSeconds * passRate_; // in passes
    InterceptProgress p;
    // The earliest pass a stretch on the course can start from (or did) and still count as
    // established in time; past the limit nothing that follows can pass the drill.
    const double start = established_ || runOpen_ ? double(runStart_) : double(lastPass_ + 1);
    if (start > limit) {
        p.stage = Stage::OutOfTime;
        p.timeLimit = uint32_t(Limits.timeLimitSeconds);
    } else if (established_) {
        p.establishedAfter = whole(double(runStart_));
        p.seconds = whole(double(counted_));
        p.secondsNeeded = uint32_t(Limits.shortestTrackSeconds);
        p.onCoursePercent = counted_ ? uint32_t(within_ * 100 / counted_) : 0;
        p.onCourseNeeded = uint32_t(std::lround(Limits.onCourseShare * 100));
        // As the verdict counts it: the track is long enough to be judged.
        const bool tracked = double(counted_) / passRate_ >= Limits.shortestTrackSeconds;
        p.stage = tracked ? Stage::Complete : done_ ? Stage::Over : Stage::Tracking;
    } else if (done_) {
        p.stage = Stage::Over;
    } else {
        p.secondsLeft = whole(std::max(0.0, limit - double(lastPass_)));
        // Only the station passage waits for the station; the others are judged from the start.
        if (!begun_ && procedure_.FromTheStation()) {
            p.stage = Stage::ToTheStation;
        } else if (runOpen_) {
            p.stage = Stage::Establishing;
            p.seconds = whole(double(lastPass_ - runStart_ + 1));
            p.secondsNeeded = uint32_t(Limits.establishedSeconds);
        } else {
            p.stage = Stage::Intercepting;
        }
    }
    return ProgressOfKind(start_.kind, p);
}

model::DrillStart InterceptProcedure::Start(uint64_t seed) const {
    return model::InterceptStart(task_ == InterceptTask::StationPassage
                                     ? model::InterceptWay::ThroughTheStation
                                 : Outbound() ? model::InterceptWay::Outbound
                                              : model::InterceptWay::Inbound,
                                 seed);
}

bool InterceptProcedure::Outbound() const {
    return task_ == InterceptTask::RadialOutbound || task_ == InterceptTask::StationPassage;
}

std::string InterceptProcedure::Task(const model::DrillStart& s) const {
    const std::string course = CourseText(s.course);
    switch (task_) {
    case InterceptTask::RadialOutbound: return "intercept the " + course + " radial outbound";
    case InterceptTask::RadialInbound:
        return "intercept the " + CourseText(s.judgedRadial) + " radial inbound, course " + course +
               " to the station";
    case InterceptTask::BearingInbound:
        return "home to the station on the ADF, then track the " + course + " bearing inbound";
    case InterceptTask::StationPassage:
        return "fly to the station, cross it, then track the " + course + " radial outbound";
    }
    return {};
}

void InterceptProcedure::FromRecord(std::string_view, model::DrillStart& s) const {
    s.judgedRadial = model::JudgedRadial(Outbound(), s.course);
}

std::unique_ptr<KindJudge> InterceptProcedure::MakeJudge(const model::DrillStart& start,
                                                         double passRate,
                                                         const model::Wind& wind) const {
    return std::make_unique<InterceptJudge>(*this, start, passRate, wind);
}

std::vector<std::string> InterceptProcedure::ProgressLines(const DrillProgress& progress,
                                                           const model::DrillStart&) const {
    const auto p = FiguresOf<InterceptProgress>(progress);
    const auto time = [](unsigned seconds) { return SecondsAsTime(seconds); };
    const std::string left = time(p.secondsLeft) + " left to establish";
    const std::string onCourse = "on course " + std::to_string(p.onCoursePercent) + "%";
    switch (p.stage) {
    case Stage::ToTheStation: return {"not yet over the station", left};
    case Stage::Intercepting: return {"not established", left};
    case Stage::Establishing:
        return {"establishing " + time(p.seconds) + " of " + time(p.secondsNeeded), left};
    case Stage::Tracking:
        return {"established after " + time(p.establishedAfter),
                "tracking " + time(p.seconds) + " of " + time(p.secondsNeeded),
                onCourse + " (" + std::to_string(p.onCourseNeeded) + "% needed)"};
    case Stage::Complete:
        return {"established after " + time(p.establishedAfter),
                "tracked " + time(p.seconds) + ", " + onCourse, "drill complete: Esc ends it"};
    case Stage::OutOfTime:
        return {"not established within " + time(p.timeLimit), "drill failed: Esc ends it"};
    case Stage::Over: return {"over the station", "drill over: Esc ends it"};
    }
    return {};
}

} // namespace judging
