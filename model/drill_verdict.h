#pragma once
// The verdict on a drill: the flight judged pass by pass against checkride tolerances.
//
// The measurements (course error, capture, intercept angle, overshoot, time on course) are
// kept behind Judge so that another judge of intercepts can take their place.

#include "model/drill.h"

#include <cstdint>

namespace model {

// Every limit the verdict applies, in one place. Course error is the angle between the
// aircraft's radial and the radial of the task, as the VOR's needle shows it (full scale 10
// degrees) and as the ADF's needle shows the bearing.
struct DrillLimits {
    double fullScale;    // degrees: the needle at full deflection
    double captureError; // degrees: established within a quarter of full scale
    uint64_t timeLimit;  // passes to become established: 3 minutes at 120 a second
    double interceptMin; // degrees between track and course as the needle comes in
    double interceptMax;
    double radialTolerance;    // degrees: three quarters of full scale, for a radial
    double bearingTolerance;   // degrees: for a bearing held on the ADF
    double onCourseShare;      // of the judged passes once established, within tolerance
    uint64_t shortestTracking; // passes on course that make a judged track: 10 seconds
    double stationRadius;      // map units: the NAV cone, where the station is crossed
    double nearStation;        // map units: closer in, course error is not judged
};

inline constexpr DrillLimits Limits = {
    10, 2.5, 3 * 60 * 120, 20, 90, 7.5, 10, 0.9, 10 * 120, 20, 40,
};

// The state after one pass, as the flight log holds it.
struct DrillSample {
    uint64_t pass;
    double distance, radial; // from the station, before the pass's move
    double stepX, stepY;     // the pass's move, map units
};

enum class Criterion { Established, InterceptAngle, Overshoot, OnCourse };
inline constexpr int CriterionCount = 4;

struct CriterionResult {
    Criterion criterion;
    bool judged; // false: does not apply to this flight (the figure says why)
    bool passed;
    double figure;   // passes, degrees or a share, by criterion
    uint64_t passes; // OnCourse: the judged passes the share is of
};

struct DrillVerdict {
    bool passed;
    bool established; // on the course at all, in time or not
    double tolerance; // the course error the overshoot and on-course criteria allow
    CriterionResult results[CriterionCount];
};

class Judge {
  public:
    explicit Judge(const DrillStart& start);
    void Take(const DrillSample& sample);
    DrillVerdict Verdict() const;
    // Whether the aircraft has been established on the course.
    bool Captured() const;

  private:
    DrillStart start_;
    double tolerance_;
    bool crossedStation_ = false; // station passage: the NAV cone reached
    bool done_ = false;           // inbound: reached the station, the task is over
    bool entered_ = false;        // within full scale since it was last outside
    bool fromStation_ = false;    // came in from over the station, not from outside
    bool angleJudged_ = false;
    double interceptAngle_ = 0;
    double entrySide_ = 0; // the sign of the course error as the aircraft came in
    bool captured_ = false;
    uint64_t capturePass_ = 0;
    bool crossedCourse_ = false, swingOver_ = false;
    double overshoot_ = 0;
    uint64_t judgedPasses_ = 0, withinPasses_ = 0;
};

} // namespace model
