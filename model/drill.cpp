#include "model/drill.h"

#include "model/altitude.h"
#include "model/dme_arc.h"
#include "model/holding_pattern.h"
#include "model/radio.h"
#include "model/round.h"
#include "model/seeded_random.h"
#include "model/state.h"
#include "platform/math/trig.h"

#include <cmath>

namespace model {

namespace {

// How far a ray from the station along a compass bearing runs before it leaves the map.
double RayLength(double bearing) {
    const double dx = platform::math::Sin(bearing / DegreesPerRadian),
                 dy = -platform::math::Cos(bearing / DegreesPerRadian);
    double length = 1e9;
    if (dx > 1e-9) length = std::fmin(length, CommonMap.right / dx);
    if (dx < -1e-9) length = std::fmin(length, CommonMap.left / dx);
    if (dy > 1e-9) length = std::fmin(length, CommonMap.bottom / dy);
    if (dy < -1e-9) length = std::fmin(length, CommonMap.top / dy);
    return length;
}

// Off the course's radial by 20 to 60 degrees: outside full scale, ahead of abeam, so that an
// intercept at 45 degrees, the usual choice, brings the aircraft onto it.
bool WellOffTheRadial(double offset) {
    return std::fabs(offset) >= 20 && std::fabs(offset) <= 60;
}

// Whether a course can be intercepted from (x, y) at a normal angle, with room to track it.
bool Flyable(DrillKind kind, int course, double x, double y) {
    const double d = platform::math::Hypot(x, y), from = BearingOf(x, y);
    if (d < StartClearance) return false;
    switch (kind) {
    case DrillKind::VorOutbound: {
        // A 45-degree intercept meets the radial this far out, still on the map.
        const double off = std::fabs(AngleBetween(from, course)) / DegreesPerRadian;
        return WellOffTheRadial(AngleBetween(from, course)) &&
               d * (platform::math::Cos(off) + platform::math::Sin(off)) <= RayLength(course);
    }
    case DrillKind::VorInbound:
    case DrillKind::AdfInbound: {
        // A 45-degree intercept meets the inbound radial 200 map units out: room for a turn
        // from any start heading, and some 25 seconds at the cruising speed to track before
        // the station's own 40.
        const double offset = AngleBetween(from, course + 180);
        const double off = std::fabs(offset) / DegreesPerRadian;
        return WellOffTheRadial(offset) &&
               d * (platform::math::Cos(off) - platform::math::Sin(off)) >= 200;
    }
    case DrillKind::StationPassage:
        // A real turn over the station onto a radial that stays a while on the map.
        return d >= 100 && std::fabs(AngleBetween(course, from + 180)) >= 30 &&
               std::fabs(AngleBetween(course, from + 180)) <= 120 && RayLength(course) >= 100;
    case DrillKind::Hold:
    case DrillKind::DmeArc: break; // drawn their own way
    }
    return false;
}

// A compass bearing as the start's screen heading: heading + 180 is the compass.
double ScreenHeading(int compass) {
    return compass >= 180 ? compass - 180 : compass + 180;
}

int Compass(int degrees) {
    return ((degrees - 1) % 360 + 360) % 360 + 1;
}

// How a pilot flies to the station from a start, as taught: a turn the short way at one press of
// a turn key until the ADF needle points at the nose, then straight there at the cruising speed.
struct Homing {
    bool flown;     // false: the turn circles the station, or leaves the map
    double heading; // the compass heading over the station
    double seconds; // from the start to the station
};
Homing HomeFrom(double x, double y, int compass) {
    const double turn = AngleBetween(BearingOf(-x, -y), compass);
    const double perSecond = CruiseSpeed * 120, degreesPerSecond = 0.1 * 120;
    if (std::fabs(turn) < 0.5)
        return {true, double(compass), platform::math::Hypot(x, y) / perSecond};
    // Turned the long way round from nearly behind, as likely as the short.
    if (std::fabs(turn) > 170) return {false, 0, 0};
    const int way = turn > 0 ? 1 : -1;
    const double r = HoldTurnRadius;
    const MapPoint side = PointOnRadial(compass + 90 * way, r);
    const double cx = x + side.x, cy = y + side.y, d = platform::math::Hypot(cx, cy);
    if (d < 1.5 * r) return {false, 0, 0};
    // Out of the turn on the line from it that touches its circle and meets the station.
    const double straight = std::sqrt(d * d - r * r);
    const double heading =
        BearingOf(-cx, -cy) + way * platform::math::Atan2(r, straight) * DegreesPerRadian;
    const double turned = std::fmod(way * AngleBetween(heading, compass) + 360, 360);
    for (double t = 0; t <= turned; t += 5) {
        const MapPoint at = PointOnRadial(compass - 90 * way + way * t, r);
        if (cx + at.x < CommonMap.left || cx + at.x > CommonMap.right ||
            cy + at.y < CommonMap.top || cy + at.y > CommonMap.bottom)
            return {false, 0, 0};
    }
    return {true, std::fmod(heading + 360, 360), turned / degreesPerSecond + straight / perSecond};
}

// A hold: right turns three times in four, as in practice; a radial that keeps the pattern on
// the map; then a start from which homing to the station calls for the entry drawn, each entry
// a third of the time, at least 15 degrees clear of a sector line, over the station no sooner
// than HoldStartSeconds: time to read the task and work out the entry. The map leaves little
// room on the side a teardrop or a parallel entry comes from, so those starts head away from
// the station and the approach begins with a turn.
void DrawHold(SeededRandom& random, DrillStart& s) {
    s.turns = random.Between(1, 4) <= 3 ? 1 : -1;
    const auto entry = static_cast<HoldEntry>(random.Between(0, 2));
    int radials[36], count = 0;
    for (int r = 10; r <= 360; r += 10)
        if (RacetrackOnMap(r, s.turns)) radials[count++] = r;
    s.judgedRadial = radials[random.Between(0, count - 1)];
    s.course = Compass(s.judgedRadial + 180);
    for (;;) {
        s.x = double(random.Between(int64_t(CommonMap.left + SymbolMargin),
                                    int64_t(CommonMap.right - SymbolMargin)));
        s.y = double(random.Between(int64_t(CommonMap.top + SymbolMargin),
                                    int64_t(CommonMap.bottom - SymbolMargin)));
        const int compass = static_cast<int>(random.Between(1, 360));
        if (platform::math::Hypot(s.x, s.y) < StartClearance) continue;
        const Homing h = HomeFrom(s.x, s.y, compass);
        if (!h.flown || h.seconds < HoldStartSeconds ||
            EntriesDue(s.course, s.turns, h.heading, 15) != EntryBit(entry))
            continue;
        s.heading = ScreenHeading(compass);
        return;
    }
}

// An arc: either way round; 0.5 to 0.9 DME and 30 to 60 degrees of arc, ArcShortest long at
// least; all of it, its band and the aircraft flying it on the map; a start outbound on the first
// radial, inside the arc. The map leaves room for no wider arc, nor a longer one, and for these
// only east of the station.
void DrawArc(SeededRandom& random, DrillStart& s) {
    s.turns = random.Between(0, 1) ? 1 : -1;
    for (;;) {
        s.arcTenths = static_cast<int>(random.Between(5, 9));
        s.arcFrom = static_cast<int>(10 * random.Between(1, 36));
        const int span = static_cast<int>(10 * random.Between(3, 6));
        const double radius = s.arcTenths * MapUnitsPerDmeTenth;
        if (radius * span / DegreesPerRadian < ArcShortest ||
            !ArcOnMap(radius, s.arcFrom, span, s.turns))
            continue;
        const MapPoint start =
            PointOnRadial(s.arcFrom, std::fmax(radius - ArcStartInside, ArcStartClearance));
        s.x = Round(start.x) + 0.0; // never a negative zero in the record
        s.y = Round(start.y) + 0.0;
        if (s.x < CommonMap.left + SymbolMargin || s.x > CommonMap.right - SymbolMargin ||
            s.y < CommonMap.top + SymbolMargin || s.y > CommonMap.bottom - SymbolMargin)
            continue;
        s.judgedRadial = Compass(s.arcFrom + s.turns * span);
        s.course = Compass(s.judgedRadial + 180);
        s.heading = ScreenHeading(s.arcFrom);
        return;
    }
}

} // namespace

double BearingOf(double x, double y) {
    const double b = platform::math::Atan2(x, -y) * DegreesPerRadian;
    return b < 0 ? b + 360 : b;
}

DrillStart DrillStartFor(DrillKind kind, uint64_t seed) {
    SeededRandom random{seed};
    DrillStart s{kind, seed, 0, 0, 0, 0, CruiseSpeed, 90, 0};
    if (IsProcedure(kind)) {
        if (kind == DrillKind::Hold)
            DrawHold(random, s);
        else
            DrawArc(random, s);
        s.obsCourse = s.course;
        return s;
    }
    // Drawn whole, so the start is exact on every machine; drawn again until flyable. The
    // inbound kinds are the most particular: 125 draws on average, at most 1403 over the
    // first 100000 seeds, a few microseconds.
    for (;;) {
        s.course = static_cast<int>(10 * random.Between(1, 36));
        s.x = double(random.Between(int64_t(CommonMap.left + SymbolMargin),
                                    int64_t(CommonMap.right - SymbolMargin)));
        s.y = double(random.Between(int64_t(CommonMap.top + SymbolMargin),
                                    int64_t(CommonMap.bottom - SymbolMargin)));
        const int compass = static_cast<int>(random.Between(1, 360));
        s.heading = compass >= 180 ? compass - 180 : compass + 180;
        if (Flyable(kind, s.course, s.x, s.y)) break;
    }
    if (PresetsObs(kind)) s.obsCourse = s.course;
    s.judgedRadial = JudgedRadial(kind, s.course);
    return s;
}

void ApplyDrillStart(const DrillStart& start) {
    aircraftX = start.x;
    aircraftY = start.y;
    heading = start.heading;
    speed = start.speed;
    obsCourse = start.obsCourse;
    // Outside both windows the VOR would show the needle's start value, a stub no flight
    // shows; it shows instead what it showed on leaving the nearer window: pegged on the side
    // the course lies, with that window's flag. Inside a window the first indication
    // replaces it.
    const VorReading left = NearerWindowLeft(BearingOf(start.x, start.y), start.obsCourse);
    toFromFlag = left.toFromFlag;
    cdiDeflection = left.cdiDeflection;
    if (start.altitude > 0) StartAltitude(start.altitude);
}

} // namespace model
