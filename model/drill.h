#pragma once
// Drills: a task to fly, drawn from a seed, and the random start it begins from. The start is a
// pure function of the kind and the seed, in map units, so it is the same on every adapter and
// every machine; applied over the normal start values, it is the same for every kind.

#include "model/approach.h"
#include "platform/math/trig.h"

#include <cmath>
#include <cstdint>

namespace model {

// A kind of drill: its place in the table of kinds (judging/drill_kinds.h), where everything that
// tells one kind from another is kept. The model knows none of them: a start is drawn by the
// kind's own routine (intercept_start.h, holding_pattern.h, dme_arc.h) and applied alike.
enum class DrillKind : uint8_t {};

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
// Whether a map point lies off the part of the map that every adapter shows.
inline bool OffCommonMap(double x, double y) {
    return x < CommonMap.left || x > CommonMap.right || y < CommonMap.top || y > CommonMap.bottom;
}
// How far a ray from the station in the direction (dx, dy) runs before it leaves the box.
double ReachInBox(const MapBox& box, double dx, double dy);
// The start keeps this far from the station: well clear of the NAV cone.
inline constexpr double StartClearance = 60;
// The cruising speed the aircraft already flies at: map units a pass (four presses of "8").
inline constexpr double CruiseSpeed = 0.04;

struct DrillStart {
    DrillKind kind;
    uint64_t seed;
    int course;       // compass course to be flown, a multiple of 10 from 10 to 360: a hold's
                      // inbound course, an arc's last radial inbound; 0 for a drill that flies
                      // none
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
    // An approach's numbers (approach.h), drawn from the seed with the rest.
    Approach approach = {};
};

// What every kind's start begins from, before the kind draws the rest from its seed: the
// cruising speed, the OBS on the normal start value 90.
inline DrillStart StartFromSeed(uint64_t seed) {
    return {DrillKind{}, seed, 0, 0, 0, 0, CruiseSpeed, 90, 0};
}

// Applies a start over the normal start-up values (after InitSimulation, before the shown
// copies are reset and the panel is set up and drawn), the VOR as just out of the nearer
// window; with its altitude, the vertical dimension on.
void ApplyDrillStart(const DrillStart& start);
// The VOR as a start shows it where the aircraft is now, on the OBS course: as just out of the
// nearer window (a drill that moves the aircraft itself starts each round so).
void ShowVorAsAtAStart();

// The radial the aircraft must be on for a course: the course flown outbound, its reciprocal
// inbound; 1 to 360.
inline int JudgedRadial(bool outbound, int course) {
    return outbound ? course : (course + 180 - 1) % 360 + 1;
}

// The difference a - b of two compass bearings, brought into -180 to 180.
inline double AngleBetween(double a, double b) {
    return std::remainder(a - b, 360.0);
}
// The compass bearing, 0 to 360, of a map offset (y grows downward); 0 for no offset.
double BearingOf(double x, double y);
// Degrees brought into 1 to 360, as the compass has them.
int Compass(int degrees);
// A compass bearing as a start's screen heading: heading + 180 is the compass.
double ScreenHeading(int compass);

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
