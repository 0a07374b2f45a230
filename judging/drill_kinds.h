#pragma once
// The kinds of drill: one row each in one table (drill_kinds.cpp), which holds everything that
// tells one kind from another. The row's plain columns are its name, what the page's chooser and
// a sentence call it, its place in the syllabus, what it presets and its receiver; the rest is
// its procedure, one object in the kind's own home (intercept_kinds.h, hold_kind.h, arc_kind.h,
// approach_kind.h): its start, its task, what its record holds, its criteria and its judge, and
// how its progress is told. Its judge tells its verdict whole: each criterion's words, its lines
// in a wind, and for the debrief its listing, its chart and, flown in height, its profile.
//
// Every layer reaches a kind through this table: the model knows a kind by its place alone and
// draws its start when asked (the row's procedure calls the kind's routine in model/); the
// trainer, the record, the logbook, the link and the debrief look kinds up here, and the page's
// chooser is written from it when the page is built (tools/drill_choices.cpp). The debrief
// draws a kind's chart as the kind describes it, so that it links no code of any kind.

#include "judging/drill_criteria.h"
#include "judging/drill_progress.h"
#include "model/drill.h"
#include "model/wind.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace judging {

class KindJudge;

// What a kind of drill does; one object a kind (the intercepts share a class).
class DrillProcedure {
  public:
    // The start drawn from a seed, by the kind's routine in model/; the kind and the OBS are
    // the table's to set.
    virtual model::DrillStart Start(uint64_t seed) const = 0;
    // "intercept the 060 radial outbound"
    virtual std::string Task(const model::DrillStart& start) const = 0;
    // What the record beside a log holds of a start beyond its course and its place: the
    // radial judged, and what only its task says (a hold's turns, an arc's distance and
    // radials), read back from the task as the record holds it, in its quotes. The task is
    // checked against the whole start after.
    virtual void FromRecord(std::string_view task, model::DrillStart& start) const = 0;
    // Why a start read from a record makes no drill of the kind, in a few words (an approach's
    // numbers that make none); empty when it makes one.
    virtual std::string Fault(const model::DrillStart&) const { return {}; }
    // Its judge for a flight from start, its times at passRate passes a second, in wind.
    virtual std::unique_ptr<KindJudge> MakeJudge(const model::DrillStart& start, double passRate,
                                                 const model::Wind& wind) const = 0;
    // Its judge's progress as the pilot reads it (after the flight has begun), for the drill
    // flown from start.
    virtual std::vector<std::string> ProgressLines(const DrillProgress& progress,
                                                   const model::DrillStart& start) const = 0;

    // The criteria its verdict judges, in the order it tells them, and the tolerance of the
    // course they allow (Limit::tolerance).
    std::span<const Criterion* const> Criteria() const { return criteria_; }
    double Tolerance() const { return tolerance_; }

  protected:
    constexpr DrillProcedure(std::span<const Criterion* const> criteria, double tolerance)
        : criteria_(criteria), tolerance_(tolerance) {}
    ~DrillProcedure() = default;

  private:
    std::span<const Criterion* const> criteria_;
    double tolerance_;
};

struct DrillKindRow {
    std::string_view name;    // --drill, the record, the logbook: "vor-outbound"
    std::string_view chooser; // on the page's drill chooser: "VOR radial outbound"
    std::string_view called;  // in a sentence of the help and the page: "a hold"
    int syllabus;             // where a student learns it, lowest first
    bool presetsObs;          // the OBS set to the course at the start; else left at 090
    // Flown on the standard VOR receiver unless the classic one is asked for: a kind flown
    // outside both of the VOR's windows most of its time (a hold's entry and outbound legs, an
    // arc across the radials), where the classic receiver keeps a stale needle and flag that a
    // student takes for a fault.
    bool standardReceiver;
    // The aircraft stands still for the pilot to find from the instruments, the map showing no
    // aircraft: the flight keys drive a cross on the map instead (model/map_marks.h), the
    // pointer marks the map, and the kind's judge moves the aircraft (KindJudge::Placing). It
    // flies in no wind, which would carry it off.
    bool standsStill;
    const DrillProcedure& procedure;
};

// Every row, in the table's order: the order links number the kinds in, so that rows are only
// ever added at its end.
std::span<const DrillKindRow> DrillKinds();
// Every kind, in the table's order.
std::vector<model::DrillKind> EveryDrillKind();
const DrillKindRow& KindOf(model::DrillKind kind);
// Whether a kind read from outside (a link) is one of the table's.
bool IsDrillKind(model::DrillKind kind);

// "vor-outbound"
std::string_view DrillName(model::DrillKind kind);
// The kind of a name, in any case; nothing for an unknown name.
std::optional<model::DrillKind> DrillKindNamed(std::string_view name);
// The names joined for a sentence: "vor-outbound, vor-inbound, ... hold or dme-arc".
std::string DrillNamesText(std::string_view last = "or");
// How a sentence names the kinds flown on the standard receiver unless told otherwise: "a
// hold and a DME arc".
std::string StandardReceiverKindsText(std::string_view last = "and");

// The start for a kind and a seed: the kind's own, with the OBS preset where the kind sets it.
model::DrillStart DrillStartFor(model::DrillKind kind, uint64_t seed);

} // namespace judging
