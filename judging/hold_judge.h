#pragma once
// A hold at the station judged pass by pass: the first crossing of the fix (a station passage,
// station_passage.h) and the entry the heading there calls for; the entry flown, as the track shows
// it; then each circuit, fix to fix: its two turns, its inbound leg's time and course, and how far
// the track strays across the inbound course line off the holding side. A direct entry is the
// first circuit, and its turns and its side are judged as a circuit's. A few numbers per
// circuit, and nothing per pass.
//
// The entry flown is told from three things: the direction of the turn back toward the
// inbound course (against the holding direction: a parallel entry), the side of the inbound
// course line it began on, and the heading out before it, against the outbound course, the
// outbound leg's wind correction taken off (toward the holding side by TeardropOffset: a teardrop;
// along it: direct).

#include "judging/drill_criteria.h"
#include "judging/station_passage.h"
#include "model/drill.h"
#include "model/holding_pattern.h"
#include "model/wind.h"

#include <cstdint>
#include <vector>

namespace judging {

// The turns of a circuit: +1 in the holding direction, -1 the other way, 0 not flown yet.
struct HoldCircuit {
    uint64_t fixPass = 0;      // the crossing of the fix it began with
    int fixTurn = 0;           // from the fix onto the outbound heading
    uint64_t outboundPass = 0; // wings level outbound, abeam the fix or past it (0: not yet)
    uint64_t turnPass = 0;     // the last pass straight outbound before the turn inbound
    int endTurn = 0;           // at the outbound leg's end, onto the inbound heading
    uint64_t inboundPass = 0;  // wings level inbound (0: not yet)
    uint64_t endPass = 0;      // the next crossing of the fix, which ends it (0: not yet)
    // The inbound leg's course from the time it was within the tolerance, a leg never within it
    // whole: the passes judged and those within.
    uint64_t coursePasses = 0, courseWithin = 0;
    double CourseShare() const {
        return coursePasses ? double(courseWithin) / double(coursePasses) : 0;
    }
};

struct HoldFigures {
    int turns = 1; // +1 right, -1 left
    bool overStation = false;
    uint64_t passagePass = 0; // the first crossing of the fix
    int diAtPassage = 0;
    double passageX = 0, passageY = 0; // map units: where the entry was judged
    unsigned entriesDue = 0;           // EntryBit set of the entries the heading there allows
    // The entry flown, once the turn back is found; then what it was told from.
    bool entryFlown = false, entryKnown = false; // flown: the turn back was found
    model::HoldEntry entry = model::HoldEntry::Direct;
    double headingOut = 0;     // degrees toward the holding side, the wind's correction taken off
    int turnBack = 0;          // +1 in the holding direction
    double acrossOut = 0;      // map units on the holding side as the turn back began
    uint64_t entryEndPass = 0; // the crossing that ended the entry (0: not yet)
    int entryFixTurn = 0;      // a direct entry's turn from the fix: +1 in the holding direction
                               // (0: none, heading out already)
    // The circuits after the entry, the first few hundred of them for the debrief's table.
    std::vector<HoldCircuit> circuits;
    uint64_t circuitsFlown = 0; // complete
    // Those circuits' turns and the most they stray across the inbound course line off the
    // holding side, map units, a direct entry's with them.
    unsigned turnsFlown = 0, turnsRight = 0;
    double stray = 0;
    // The inbound legs of the complete circuits: the shortest and longest, seconds.
    double shortestLeg = 0, longestLeg = 0;
    // The inbound course, judged leg by leg over the complete circuits: the legs, those within
    // the tolerance for the share the limits ask, and the lowest share of any leg, with the
    // seconds it is of.
    uint64_t inboundLegs = 0, inboundLegsOnCourse = 0;
    double lowestCourseShare = 0, lowestCourseSeconds = 0;
    bool inboundFlown = false; // any time inbound within the tolerance, for the wind held
    // The wind correction held inbound (the DI against the inbound course on the inbound legs)
    // and outbound (against the outbound course, on the timed legs), degrees right; and the
    // airspeed flown on them, map units a pass.
    double inboundHeld = 0, outboundHeld = 0, inboundSpeed = 0, outboundSpeed = 0;
};

// Where a hold stands, as its progress keeps it (drill_progress.h).
struct HoldProgress {
    enum class Stage : uint32_t {
        ToTheStation, // not yet over the station
        Entry,        // over the station, flying the entry back to it
        Holding,      // flying the circuits, not yet enough of them
        Complete,     // every criterion has its figure: Esc now ends the drill with its verdict
        OutOfTime,    // not over the station in time
    } stage = Stage::ToTheStation;
    uint32_t secondsLeft = 0; // ToTheStation: to reach it
    uint32_t timeLimit = 0;   // OutOfTime: the seconds it had
    uint32_t seconds = 0;     // the leg under way, or the entry since the station
    // The entries due (model::EntryBit) and the DI over the station; the entry flown
    // (model::HoldEntry, -1 not yet told, 3 none of them); the circuit under way and the leg
    // (0 turning, 1 outbound, 2 inbound); the last inbound leg's time, if any was flown.
    uint32_t entriesDue = 0;
    int32_t diAtStation = 0, entryFlown = -1;
    uint32_t circuit = 0, circuitsNeeded = 0;
    int32_t leg = 0;
    uint32_t lastInbound = 0, anyInbound = 0;
};

class HoldJudge {
  public:
    HoldJudge(const model::DrillStart& start, double passRate, const model::Wind& wind);
    void Take(const DrillSample& s);
    // The figures after the passes taken so far, the circuit under way last in circuits.
    HoldFigures Figures() const;
    // The hold's criteria on those figures, or on figures already taken from it.
    std::vector<CriterionResult> Criteria() const;
    std::vector<CriterionResult> Criteria(const HoldFigures& f) const;
    HoldProgress Progress() const;
    uint64_t lastPass() const { return lastPass_; }
    bool overStation() const { return f_.overStation; }

  private:
    void Crossed(uint64_t pass);
    void StartCircuit(uint64_t pass);
    void RecogniseEntry(double compass);

    model::DrillStart start_;
    model::Wind wind_;
    double passRate_;
    int outbound_; // the outbound course
    HoldFigures f_;

    bool any_ = false;
    double lastCompass_ = 0;
    uint64_t lastPass_ = 0;
    bool outward_ = false;    // heading within 80 degrees of the outbound course (to 100)
    bool wasOutward_ = false; // the heading was outward since the last crossing
    PassageWatch passage_;    // the crossings of the fix
    // The entry: the turn from the fix onto the outbound course (degrees, + right) and how far
    // it strays off the holding side, for a direct entry, which is judged as a circuit; its
    // straight passes heading out, and their airspeed.
    double fixTurn_ = 0, entryStray_ = 0;
    bool fixTurnOut_ = false;
    double outSum_ = 0;
    uint64_t outPasses_ = 0;
    double outSpeed_ = 0;
    // The circuit under way and what its inbound leg shows so far.
    enum class Leg { FixTurn, Outbound, TurnInbound, Inbound } leg_ = Leg::FixTurn;
    HoldCircuit circuit_;
    bool legCaptured_ = false;
    uint64_t legPasses_ = 0, legCounted_ = 0, legWithin_ = 0;
    // Sums over the complete circuits.
    double inboundHeldSum_ = 0, inboundSpeedSum_ = 0, outboundHeldSum_ = 0, outboundSpeedSum_ = 0;
    uint64_t inboundHeldPasses_ = 0, outboundHeldPasses_ = 0;
};

} // namespace judging
