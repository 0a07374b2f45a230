#pragma once
// Drills: a task to fly, drawn from a seed, and the random start it begins from: intercepts,
// a hold at the station and a DME arc. The start is a pure function of the kind and the seed,
// in map units, so it is the same on every adapter and every machine.

#include "platform/math/trig.h"
#include "platform/words.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace model {

enum class DrillKind {
    VorOutbound,    // intercept and track a radial outbound (FROM); OBS preset
    VorInbound,     // intercept and track a radial inbound (TO); OBS preset
    AdfInbound,     // home to the station on the ADF, then track a bearing inbound; OBS left
    StationPassage, // fly to the station, cross it, track a radial outbound; OBS left
    Hold,           // hold at the station on a radial; OBS preset to the inbound course
    DmeArc,         // a DME arc from one radial to another, then the last one inbound; OBS
                    // preset to that inbound course
};

inline constexpr DrillKind DrillKinds[] = {DrillKind::VorOutbound, DrillKind::VorInbound,
                                           DrillKind::AdfInbound,  DrillKind::StationPassage,
                                           DrillKind::Hold,        DrillKind::DmeArc};

struct DrillKindName {
    DrillKind kind;
    std::string_view name;
};
inline constexpr DrillKindName DrillKindNames[] = {
    {DrillKind::VorOutbound, "vor-outbound"},
    {DrillKind::VorInbound, "vor-inbound"},
    {DrillKind::AdfInbound, "adf-inbound"},
    {DrillKind::StationPassage, "station-passage"},
    {DrillKind::Hold, "hold"},
    {DrillKind::DmeArc, "dme-arc"},
};

// "vor-outbound", "vor-inbound", "adf-inbound", "station-passage", "hold", "dme-arc".
inline std::string_view DrillName(DrillKind kind) {
    for (const DrillKindName& n : DrillKindNames)
        if (n.kind == kind) return n.name;
    return {};
}
// The kind of a name, in any case; nothing for an unknown name.
inline std::optional<DrillKind> DrillKindNamed(std::string_view name) {
    for (const DrillKindName& n : DrillKindNames)
        if (platform::SameWord(name, n.name)) return n.kind;
    return std::nullopt;
}

// Whether the drill's course is flown away from the station (a radial outbound) or to it.
inline bool FliesOutbound(DrillKind kind) {
    return kind == DrillKind::VorOutbound || kind == DrillKind::StationPassage;
}
// Whether the drill sets the OBS to its course; otherwise the OBS is left to the pilot.
inline bool PresetsObs(DrillKind kind) {
    return kind != DrillKind::AdfInbound && kind != DrillKind::StationPassage;
}
// Whether the drill is a procedure flown about the station (a hold or an arc) rather than an
// intercept.
inline bool IsProcedure(DrillKind kind) {
    return kind == DrillKind::Hold || kind == DrillKind::DmeArc;
}

// Whether the drill is flown outside both of the VOR's windows most of its time (a hold's entry
// and outbound legs, an arc across the radials), where the classic receiver keeps a stale
// needle and flag that a student takes for a fault: it is flown on the standard receiver
// unless the classic one is asked for.
inline bool FlownOutsideTheWindows(DrillKind kind) {
    return IsProcedure(kind);
}

// Where the random start may lie, in map units: the part of the map that every adapter
// shows, less a margin that keeps the whole aircraft symbol inside the frame.
struct MapBox {
    double left, right, top, bottom; // top is negative: y grows downward
};
inline constexpr MapBox CommonMap = {-107, 532, -115, 70};
inline constexpr double SymbolMargin = 35;
// The symbol about the aircraft's place, a map unit to spare: its nose ahead (SymbolMargin, the
// farthest it reaches), its tail behind, its wings either side.
inline constexpr double SymbolAhead = SymbolMargin + 1, SymbolBehind = 12, SymbolHalfSpan = 20;
// The start keeps this far from the station: well clear of the NAV cone.
inline constexpr double StartClearance = 60;
// The cruising speed the aircraft already flies at: map units a pass (four presses of "8").
inline constexpr double CruiseSpeed = 0.04;

struct DrillStart {
    DrillKind kind;
    uint64_t seed;
    int course;       // compass course to be flown, a multiple of 10 from 10 to 360: a hold's
                      // inbound course, an arc's last radial inbound
    double x, y;      // map units, whole numbers
    double heading;   // screen direction, whole degrees (heading + 180 is the compass)
    double speed;     // CruiseSpeed
    double obsCourse; // the course when preset, else the normal start value 90
    int judgedRadial; // the radial the aircraft must be on: course, or its reciprocal inbound
                      // (a hold's holding radial, an arc's last radial)
    // A hold and an arc: the turns, +1 right (an arc clockwise), -1 left; an arc's DME distance
    // in tenths and the radial it begins on. Drawn from the seed with the rest.
    int turns = 0;
    int arcTenths = 0;
    int arcFrom = 0;
    // The altitude at the start, feet above the field: a start that gives one flies the vertical
    // dimension (model/altitude.h); 0 flies without it.
    double altitude = 0;
};

// The start for a kind and a seed (see drill.cpp): for an intercept a course and a position
// from which it can be intercepted at a normal angle, a random heading; for a hold a radial and
// turns that keep the pattern on the map and a start that calls for a given entry; for an arc
// its distance and radials on the map and a start outbound on its first radial.
DrillStart DrillStartFor(DrillKind kind, uint64_t seed);

// Applies a start over the normal start-up values (after InitSimulation, before the shown
// copies are reset and the panel is set up and drawn), the VOR as just out of the nearer
// window; with its altitude, the vertical dimension on.
void ApplyDrillStart(const DrillStart& start);

// The radial the aircraft must be on for a course: the course outbound, its reciprocal
// inbound; 1 to 360.
inline int JudgedRadial(DrillKind kind, int course) {
    return FliesOutbound(kind) ? course : (course + 180 - 1) % 360 + 1;
}

// The difference a - b of two compass bearings, brought into -180 to 180.
inline double AngleBetween(double a, double b) {
    return std::remainder(a - b, 360.0);
}
// The compass bearing, 0 to 360, of a map offset (y grows downward); 0 for no offset.
double BearingOf(double x, double y);

// Degrees in a radian, as the drills turn compass degrees into directions on the map.
inline constexpr double DegreesPerRadian = 57.29577951308232;

// The map offset (y grows downward) `distance` out from the station on the compass bearing
// `bearing`: the offset whose BearingOf is that bearing.
struct MapPoint {
    double x, y;
};
inline MapPoint PointOnRadial(double bearing, double distance) {
    const double a = bearing / DegreesPerRadian;
    return {distance * platform::math::Sin(a), -distance * platform::math::Cos(a)};
}

} // namespace model
