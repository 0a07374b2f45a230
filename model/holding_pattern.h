#pragma once
// A holding pattern at the station: its shape at the trainer's cruising speed and turn rate,
// the entry the sector rule calls for from a heading at the fix, and where a point of the map
// lies against the pattern. Map units throughout, y growing downward, as the model keeps them.
//
// The pattern lies on the holding radial: the inbound leg along it to the station (the fix),
// then a half turn in the holding direction, the outbound leg beside the inbound one on the
// holding side, and a half turn back onto the inbound course.

#include "model/drill.h"
#include "platform/math/trig.h"

#include <cmath>
#include <cstdint>

namespace model {

enum class HoldEntry { Direct, Teardrop, Parallel };

// The entries as bits of a set: within 5 degrees of a sector line either entry is right.
inline constexpr unsigned EntryBit(HoldEntry e) {
    return 1u << unsigned(e);
}

// "direct", "teardrop", "parallel".
inline const char* HoldEntryName(HoldEntry entry) {
    switch (entry) {
    case HoldEntry::Direct: return "direct";
    case HoldEntry::Teardrop: return "teardrop";
    case HoldEntry::Parallel: return "parallel";
    }
    return "";
}

// The pattern flown at the cruising speed (0.04 map units a pass) with one press of a turn key
// (0.1 degree a pass), at the nominal 120 passes a second: a 1-minute leg is 288 map units and
// a half turn takes 15 s on a radius of some 23.
inline constexpr double HoldLegSeconds = 60;
inline constexpr double HoldLegLength = 0.04 * 120 * HoldLegSeconds;
inline constexpr double HoldTurnRadius = 0.04 / (0.1 * 3.14159265358979323846 / 180);
// The outbound leg's wind correction, against the inbound leg's: it makes up for the drift of
// the two half turns as well as its own. A checkride triples it, for half turns of a minute
// each at a standard rate; the trainer's take 15 s each, so a minute's leg needs one and a half
// times the correction.
inline constexpr double OutboundCorrection = (HoldLegSeconds + 2 * 15) / HoldLegSeconds;
// A hold starts this long before the station, homing to it at the cruising speed.
inline constexpr double HoldStartSeconds = 30;
// The teardrop's outbound heading, off the outbound course toward the holding side.
inline constexpr double TeardropOffset = 30;
// The line through the fix that parts the direct entry's sector from the others, in degrees
// off the inbound course.
inline constexpr double SectorLine = 70;

// The entries right for a compass heading at the fix, for a hold on inboundCourse with turns
// +1 right, -1 left: the sector rule, each sector widened by leeway degrees either way.
//
// With the outbound course O = inbound + 180 and d the heading less O (-180 to 180), right
// turns: teardrop for d from -70 to 0 (coming from beyond the fix on the side away from the
// pattern), parallel for d from 0 to 110 (from the pattern's side), direct otherwise; left
// turns mirror it.
inline unsigned EntriesDue(int inboundCourse, int turns, double heading, double leeway = 5) {
    // Measured toward the side a right-turn pattern's sectors are drawn on; left turns mirror.
    const double d = turns * AngleBetween(heading, inboundCourse + 180);
    const auto within = [&](double low, double high, double by) {
        return d >= low - by && d <= high + by;
    };
    unsigned due = 0;
    if (within(-SectorLine, 0, leeway)) due |= EntryBit(HoldEntry::Teardrop);
    if (within(0, 180 - SectorLine, leeway)) due |= EntryBit(HoldEntry::Parallel);
    if (d <= -SectorLine + leeway || d >= 180 - SectorLine - leeway)
        due |= EntryBit(HoldEntry::Direct);
    return due;
}

// A point against the pattern on holdingRadial: along the radial from the fix, and across
// the inbound course line toward the holding side (negative on the other side).
struct HoldOffset {
    double along, across;
};
struct HoldAxes {
    double alongX, alongY, acrossX, acrossY;
};
inline HoldAxes AxesOfHold(int holdingRadial, int turns) {
    const double a = holdingRadial / 57.29577951308232;
    const double ax = platform::math::Sin(a), ay = -platform::math::Cos(a);
    // The holding side: right of the inbound course for right turns, left for left turns.
    return {ax, ay, turns * ay, -turns * ax};
}
inline HoldOffset OffsetInHold(int holdingRadial, int turns, double x, double y) {
    const HoldAxes h = AxesOfHold(holdingRadial, turns);
    return {x * h.alongX + y * h.alongY, x * h.acrossX + y * h.acrossY};
}
// The map point of an offset.
inline void PointOfHoldOffset(int holdingRadial, int turns, HoldOffset o, double& x, double& y) {
    const HoldAxes h = AxesOfHold(holdingRadial, turns);
    x = o.along * h.alongX + o.across * h.acrossX;
    y = o.along * h.alongY + o.across * h.acrossY;
}

// Whether the pattern on holdingRadial with turns lies on the part of the map that every
// adapter shows (the drill's entry may still leave it).
bool RacetrackOnMap(int holdingRadial, int turns);

// A hold's start for a seed (hold_start.cpp): right turns three times in four, as in practice; a
// holding radial whose pattern lies on the map; a start from which homing to the station calls
// for the entry drawn, over the station HoldStartSeconds or more after it. The kind is the
// caller's to give, and the OBS left at the normal start value.
DrillStart HoldStart(uint64_t seed);

} // namespace model
