#pragma once
// The verdict on an intercept drill: its flight judged pass by pass against checkride
// tolerances. The intercept itself (established, intercept angle, overshoot) is measured by
// Judge (judgement.h), on the needle of a VOR set to the drill's course; this adds the time on
// course within the checkride's tolerance, and which intercept is the drill's.

#include "judging/drill_progress.h"
#include "judging/instruments.h"
#include "judging/judgement.h"
#include "model/drill.h"
#include "model/wind.h"

#include <cstdint>

namespace judging {

// Every limit the verdict applies. Course error is the angle between the aircraft's radial and
// the radial of the task, as a VOR needle shows it (full scale 11 degrees either way here) and
// as the ADF's needle shows the bearing of the station against the course.
struct DrillLimits {
    double establishedWithin;  // degrees of needle ...
    double establishedSeconds; // ... held this long: established on the course
    double timeLimitSeconds;   // from the start, to be established
    int interceptMin;          // degrees between DI and course as the needle comes in
    int interceptMax;
    double radialTolerance;      // degrees: three quarters of full scale, for a radial
    double bearingTolerance;     // degrees: for a bearing held on the ADF
    double onCourseShare;        // of the time once established, within the tolerance
    double shortestTrackSeconds; // once established, the time that makes a judged track
    double stationRadius;        // map units: the NAV cone, where the station is crossed
    double nearStation;          // map units: closer in, course error is not judged
};

inline constexpr DrillLimits Limits = {
    2.5, 10, 180, 20, 90, 0.75 * FullScale, 10, 0.9, 15, 20, 40,
};

// The state after one pass, as the flight log holds it.
struct DrillSample {
    uint64_t pass;
    double heading, distance, radial; // distance and radial before the pass's move
    double speed = 0;                 // map units a pass
};

enum class Criterion { Established, InterceptAngle, Overshoot, OnCourse };
inline constexpr int CriterionCount = 4;

struct CriterionResult {
    Criterion criterion;
    bool judged; // false: does not apply to this flight, and passes
    bool passed;
    double figure;  // seconds, degrees or a share, by criterion
    double seconds; // OnCourse: the time the share is of
};

struct DrillVerdict {
    bool passed;
    bool established; // on the course at all, in time or not
    double tolerance; // the course error overshoot and time on course allow
    CriterionResult results[CriterionCount];
    // The wind it was flown in, and once established the wind correction held (the DI
    // against the course, on average) and the one the wind needs at the airspeed flown:
    // degrees, positive to the right; needed NaN when no heading holds the course.
    model::Wind wind;
    double correctionHeld, correctionNeeded;
};

class DrillJudge {
  public:
    // passRate: passes a second the flight was flown at, for every time limit; wind: the wind
    // it is flown in, for the correction it needs.
    DrillJudge(const model::DrillStart& start, double passRate, const model::Wind& wind = {});
    void Take(const DrillSample& s);
    DrillVerdict Verdict() const;
    // The intercepts of the drill's course as the verdict judges them: those of the part of the
    // flight the drill judges, on the needle of a VOR set to the course, the flight ended. The
    // drill's own intercept carries the verdict's overshoot, measured across a swing past full
    // scale.
    Judge CourseJudgement() const;
    // The same judgement as it stands after the passes taken so far, its stretch under way
    // still open.
    const Judge& LiveCourseJudgement() const { return judge_; }
    // Where the drill stands after the passes taken so far (drill_progress.cpp); cheap.
    DrillProgress Progress() const;

  private:
    // The intercept of a finished judgement that the verdict is on: the first established on
    // the course in the drill's direction; null when there is none.
    const Intercept* DrillIntercept(const Judge& judge) const;

    model::DrillStart start_;
    model::Wind wind_;
    double passRate_, tolerance_;
    uint64_t establishedPasses_;
    uint64_t lastPass_ = 0; // the pass last taken
    Judge judge_;
    // The needle of a VOR set to the drill's course, as the VOR works it out.
    double deflection_ = 0;
    char flag_ = 'f';
    bool begun_ = false; // station passage: judged once over the station
    bool done_ = false;  // inbound: at the station the task is flown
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

} // namespace judging
