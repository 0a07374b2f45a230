#pragma once
// An approach judged pass by pass, as the checkride judges one: the final course joined inbound
// (the needle first within 2.5 degrees of it, as the intercepts' first capture) and held within
// three quarters of full scale (10 degrees on the ADF) to the FAF at the FAF altitude, no lower
// before it; from the FAF to the MAP the course 90% within that and never beyond full scale,
// down to the MDA and never below it, at it before the MAP; at the MAP the missed approach
// begun, climbing on its course, which it keeps, level at its altitude. Altitudes are judged as
// the ALT readout shows them, in whole feet; the ground ends the judging.
//
// The FAF is crossed where the DME first reads its distance, inbound within full scale, after
// the aircraft has been out beyond it; the MAP is abeam the station, along the final course.

#include "judging/approach_kind.h"
#include "judging/drill_criteria.h"
#include "model/approach_procedure.h"

#include <cstdint>
#include <vector>

namespace judging {

struct ApproachFigures {
    double tolerance = 0, fullScale = 0; // degrees: a radial's, or on the ADF a bearing's
    // Before the FAF: the course from the pass the final course is joined, the altitude shown
    // from then, and the lowest since the start.
    bool beyondFaf = false;
    bool joined = false;
    uint64_t joinedPass = 0;
    double joinedX = 0, joinedY = 0;
    double courseBefore = 0; // the largest course error, degrees
    double lowBefore = 0, highBefore = 0, lowestBefore = 0;
    bool fafCrossed = false;
    uint64_t fafPass = 0;
    double fafX = 0, fafY = 0;
    // From the FAF to the MAP; below the MDA, from the FAF on.
    uint64_t finalPasses = 0, finalWithin = 0;
    double courseFinal = 0;
    double lowestAfter = 0;
    bool downToMda = false; // within its band above it
    uint64_t mdaPass = 0;
    bool levelAtMda = false; // levelled in the band (or climbing), from where the highest counts
    double highestAtMda = 0;
    bool mapReached = false;
    uint64_t mapPass = 0;
    double mapX = 0, mapY = 0;
    // The missed approach: begun (climbing on its course's track), or as it stood at its time
    // limit; its course once out of the station's circle; the altitude from the pass it levelled
    // (or turned down) within 100 ft of the missed approach altitude, and the vertical speed as
    // the drill was complete.
    bool missedBegun = false;
    uint64_t missedPass = 0;
    bool missedDue = false; // the time limit passed without it
    double verticalSpeedDue = 0, trackDue = 0;
    bool missedJudged = false;
    double courseMissed = 0;
    bool levelReached = false;
    uint64_t levelPass = 0;
    double levelLow = 0, levelHigh = 0;
    bool complete = false;
    uint64_t completePass = 0;
    double verticalSpeedAtEnd = 0;
    bool ground = false;
    uint64_t groundPass = 0;
    // From the FAF down to the MDA: the vertical speeds of the passes descending, summed.
    uint64_t descentPasses = 0;
    double descentSum = 0;
    // On the final course from joined to the MAP: the DI against the course, summed, and the
    // airspeed, for the wind correction held.
    uint64_t heldPasses = 0;
    double heldSum = 0, speedSum = 0;
};

// Where an approach stands while it is flown, its figures whole numbers (drill_progress.h).
struct ApproachProgress {
    enum class Stage : uint32_t {
        Outbound, // the full procedure: from the station outbound and round the procedure turn
        ToFinal,  // not yet on the final course
        Joined,   // on it, before the FAF
        Final,    // from the FAF to the MAP
        Missed,   // from the MAP, the missed approach under way
        Complete, // level at the missed approach altitude: every criterion has its figure
        Ground,   // flown into the ground: the drill is failed
    } stage = Stage::ToFinal;
    uint32_t seconds = 0;         // Final: from the FAF; Missed: level so far
    uint32_t secondsNeeded = 0;   // Missed: level this long
    uint32_t onCoursePercent = 0; // Final: of its time so far, rounded down
    uint32_t onCourseNeeded = 0;  // percent
    uint32_t atMda = 0;           // Final: down to the MDA
    uint32_t level = 0;           // Missed: level within 100 ft of the missed approach altitude
};

class ApproachJudge {
  public:
    // ndb: the course a bearing on the ADF, judged with its tolerances.
    ApproachJudge(const model::Approach& approach, bool ndb, double passRate);
    void Take(const DrillSample& s);
    const ApproachFigures& Figures() const { return f_; }
    std::vector<CriterionResult> Criteria() const;
    // Cheap: whole seconds, so that it changes at most once a second.
    ApproachProgress Progress() const;
    uint64_t LastPass() const { return lastPass_; }

  private:
    model::Approach a_;
    const Criterion* fullScale_; // the final course's, a radial's or a bearing's
    double passRate_;
    ApproachFigures f_;
    bool any_ = false;
    bool inboundSeen_ = false; // the station ahead, out of its circle
    uint64_t lastPass_ = 0;
    double lastX_ = 0, lastY_ = 0;
    double alongX_, alongY_; // a unit step outbound along the final course's radial
};

} // namespace judging
