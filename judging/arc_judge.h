#pragma once
// A DME arc judged pass by pass: the turn onto the arc from its first radial (how far past the
// arc's distance it carried the aircraft), the arc itself (the time the DME readout stays
// within the band about its distance, until the last radial's needle comes off full scale),
// then that radial inbound (the overshoot past it, and the time within the tolerance once
// within it, to 0.2 on the DME).

#include "judging/drill_criteria.h"
#include "model/drill.h"

#include <cstdint>
#include <vector>

namespace judging {

struct ArcFigures {
    int turns = 1;      // +1 clockwise
    double radius = 0;  // map units
    int span = 0;       // degrees of arc from the first radial to the last
    int lastRadial = 0; // which the arc ends on, to be tracked inbound
    bool onArc = false; // turned onto it, within the band
    uint64_t onArcPass = 0;
    double onArcX = 0, onArcY = 0; // map units
    double past = 0;               // map units past the arc's distance on the turn onto it, at most
    uint64_t arcPasses = 0, arcInBand = 0;
    double closest = 0, furthest = 0; // map units from the station on the arc
    bool arcEnded = false;            // the last radial's needle came off full scale
    uint64_t arcEndPass = 0;
    double arcEndX = 0, arcEndY = 0;
    double overshoot = 0; // degrees past the last radial, from then on
    bool captured = false;
    uint64_t finalPasses = 0, finalWithin = 0;
    bool inbound = false; // down the last radial to 0.2 on the DME
};

// Where an arc stands, as its progress keeps it (drill_progress.h).
struct ArcProgress {
    enum class Stage : uint32_t {
        ToTheArc,    // not yet on it
        OnTheArc,    // on it, before the last radial
        FinalRadial, // the last radial inbound, not yet at 0.2 on the DME
        Complete,    // every criterion has its figure: Esc now ends the drill with its verdict
        OutOfTime,   // not on the arc in time
    } stage = Stage::ToTheArc;
    uint32_t secondsLeft = 0; // ToTheArc: to join it
    uint32_t timeLimit = 0;   // OutOfTime: the seconds it had
    // The share of its time within the band so far and the share needed, percent; the degrees
    // of it to go; on the last radial, the share of its time on course and the share needed.
    uint32_t percent = 0, percentNeeded = 0, degreesToGo = 0;
    uint32_t onCoursePercent = 0, onCourseNeeded = 0;
};

class ArcJudge {
  public:
    ArcJudge(const model::DrillStart& start, double passRate);
    void Take(const DrillSample& s);
    const ArcFigures& Figures() const { return f_; }
    std::vector<CriterionResult> Criteria() const;
    ArcProgress Progress() const;

  private:
    model::DrillStart start_;
    double passRate_;
    ArcFigures f_;
    uint64_t lastPass_ = 0;
    double lastProgress_ = 0; // degrees along the arc at the latest pass
    double onAt_ = 0;         // degrees along the arc where it came on it
    bool turnedOn_ = false;   // 10 degrees of the arc flown since on it: the turn onto it done
};

} // namespace judging
