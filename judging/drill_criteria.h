#pragma once
// The drills' one table of limits, and what a verdict is made of: the state after each pass
// that every drill is judged from, the criteria, and a criterion's result with its figure.

#include "judging/instruments.h"
#include "model/dme_arc.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace judging {

// Every limit a drill's verdict applies, each beside the checkride's own. Course error is the
// angle between the aircraft's radial and the radial of the task, as a VOR needle shows it
// (full scale 11 degrees either way here) and as the ADF's needle shows the bearing of the
// station against the course. The trainer turns at 12 degrees a second for each press of a
// turn key, four times a standard-rate turn, and cruises at some 86 knots: a half turn takes
// 15 s on a radius of 0.11 on the DME.
struct DrillLimits {
    double establishedWithin;  // degrees of needle ...
    double establishedSeconds; // ... held this long: established on the course
    double timeLimitSeconds;   // from the start, to be established (over the station, on the arc)
    int interceptMin;          // degrees between DI and course as the needle comes in
    int interceptMax;
    double radialTolerance;      // degrees: three quarters of full scale, for a radial
    double bearingTolerance;     // degrees: for a bearing held on the ADF
    double onCourseShare;        // of the time once established, within the tolerance
    double shortestTrackSeconds; // once established, the time that makes a judged track
    double stationRadius;        // map units: the NAV cone; the closest approach within it is a
                                 // station passage (station_passage.h)
    double nearStation;          // map units: closer in, course error is not judged
    double crossingRadius;       // map units: flying past the station this close is a passage
    double crossingExcursion;    // map units: out this far between two passages

    // A hold at the station.
    double sectorLeeway;     // degrees either side of a sector line where both entries do
    double teardropFrom;     // degrees toward the holding side: a heading out this far off
                             // the outbound course (less the outbound leg's wind correction) is a
                             // teardrop's, closer to it a direct entry's
    int holdCircuits;        // circuits after the entry
    double legSeconds;       // the inbound leg's time ...
    double legWithinSeconds; // ... within this much
    double holdingSideMapUnits; // across the inbound course line, off the holding side
    // A DME arc.
    double arcBandMapUnits; // either side of the arc's distance: its true distance, 0.1 DME
    double arcShare;        // of the time on the arc, within the band
    double arcPastMapUnits; // past the arc on the turn onto it
    // Where am I? A round's mark, against where the aircraft stood.
    double markRadial;        // degrees between the mark's radial and the aircraft's
    double markDistance;      // map units between their distances from the station, or ...
    double markDistanceShare; // ... this share of the aircraft's, whichever is larger
    int roundsPassed;         // rounds of model::OrientationRoundCount
    // An approach.
    double bearingFullScale; // degrees: the NDB's full scale, which its needle has not
    double altitudeWithin;   // feet either side of the FAF altitude once on the final course,
                             // and of the missed approach altitude once level at it
    double earlyDescentFeet; // below the FAF altitude before the FAF
    double mdaBandFeet;      // above the MDA once down to it, to the MAP
    double missedSeconds;    // from the MAP to climbing on the missed approach course
    double missedTolerance;  // degrees: the missed approach course, and the track as it begins
    double levelSeconds;     // level at the missed approach altitude: the approach flown
};

inline constexpr DrillLimits Limits = {
    .establishedWithin = 2.5,
    .establishedSeconds = 10,
    .timeLimitSeconds = 180,
    .interceptMin = 20,
    .interceptMax = 90,
    // The checkride: a radial within three quarters of full scale on the CDI, a bearing within
    // 10 degrees on an RMI or ADF, on course and on a hold's inbound course and an arc's last
    // radial alike.
    .radialTolerance = 0.75 * FullScale,
    .bearingTolerance = 10,
    .onCourseShare = 0.9,
    .shortestTrackSeconds = 15,
    .stationRadius = 20,
    .nearStation = 40,
    // The checkride has the station passage, not a distance: 0.2 on the DME allows a hold's
    // inbound leg flown within three quarters of full scale to cross the fix; 0.4 is beyond the
    // turn outbound from it, which keeps within twice the turn's radius (0.23).
    .crossingRadius = 40,
    .crossingExcursion = 80,
    // The checkride's own: within 5 degrees of a sector line either entry is right.
    .sectorLeeway = 5,
    // Halfway between the direct entry's outbound course and the teardrop's 30 degrees.
    .teardropFrom = 15,
    // The checkride flies a hold until the examiner is satisfied, two circuits at least.
    .holdCircuits = 2,
    // The checkride's 1-minute inbound leg, timed from wings level inbound; 15 s is ours, a
    // quarter of the leg, as the trainer has no clock but the one beside its screen.
    .legSeconds = 60,
    .legWithinSeconds = 15,
    // The checkride keeps the aircraft in the protected airspace on the holding side; 25 map
    // units (0.13 on the DME) is the trainer's turn radius, the most a turn inbound started a
    // second late carries the aircraft across.
    .holdingSideMapUnits = 25,
    // The checkride: an arc within 1 nautical mile of its distance, on arcs of 7 to 30 miles;
    // the trainer's are a tenth of that from the station, so 0.1 on its DME, for 90% of the arc
    // as on course. The distance is judged, not the readout: rounded to a tenth, the readout
    // would allow 0.15 either side, more than a turn's radius.
    .arcBandMapUnits = model::ArcBandMapUnits,
    .arcShare = 0.9,
    // The checkride leads the turn onto the arc by half a mile at a standard rate; the trainer's
    // turn needs 0.1 on the DME. Overshooting by more than that is a turn not led.
    .arcPastMapUnits = 20,
    // The checkride asks the pilot to determine the aircraft's position relative to the
    // facility, with no figures. Ours: the radial within 10 degrees, the VOR's dots either side,
    // and the distance within 0.1 on the DME, the least it reads, or 15% of it farther out, as a
    // position fixed from a radial and a distance grows less exact with the distance.
    .markRadial = 10,
    .markDistance = 20,
    .markDistanceShare = 0.15,
    .roundsPassed = 4,
    // The checkride bounds the final approach course by three quarters of full scale on the CDI
    // or 10 degrees on the ADF, and a full-scale deflection calls for the missed approach. The
    // ADF has no full scale: half again its tolerance (the VOR's is a third over its three
    // quarters).
    .bearingFullScale = 15,
    // The checkride's: altitude within 100 ft, the MDA +100/-0 once reached, the missed
    // approach's course within 10 degrees. It asks the missed approach at the MAP without
    // delay; 5 s are ours, the time to see the station pass and press the keys.
    .altitudeWithin = 100,
    .earlyDescentFeet = 100,
    .mdaBandFeet = 100,
    .missedSeconds = 5,
    .missedTolerance = 10,
    // Ours: the missed approach held level 10 s, as a course is held 10 s to be established.
    .levelSeconds = 10,
};

// The state after one pass, as the flight log holds it.
struct DrillSample {
    uint64_t pass;
    double heading, distance, radial; // distance and radial before the pass's move
    double speed = 0;                 // map units a pass
    double x = 0, y = 0;              // map units from the station, where the aircraft is
    // With the vertical dimension: feet, and feet a minute.
    double altitude = 0, verticalSpeed = 0;
    int key = -1; // the code the pass read, -1 none
};

// What a criterion's figure counts.
enum class Unit {
    Seconds,
    Degrees,
    Share,    // 0 to 1, of the time given with it in the verdict
    Count,    // circuits, turns
    MapUnits, // across a course line
    Dme,      // map units, shown as nautical miles on the DME (200 to one)
    Feet,     // of altitude: off a level, or above or below one
    None,     // a result without a figure (the hold's entry)
};

// A figure passes at least low and at most high (NaN: no limit that way); with tolerance, at
// most the verdict's own course tolerance, a radial's or a bearing's.
struct Limit {
    double low = NAN, high = NAN;
    bool tolerance = false;
};

// A criterion a verdict judges, defined once by the kind of drill that judges it (in its home
// beside the table of kinds, drill_kinds.h, in namespace criteria) and known by its address:
// its column in the logbook, which the logbook makes from the kinds' criteria in the table's
// order, and how its figure is shown there.
struct Criterion {
    std::string_view name;  // the logbook's column for its figure; name + "Result" holds pass or
                            // fail
    std::string_view label; // as the progress table and its picture name it
    Unit unit;
    Limit limit;
    std::string_view second = {}; // the column of a second figure (CriterionResult::second)
};

struct CriterionResult {
    const Criterion* criterion;
    bool judged; // false: does not apply to this flight, and passes
    bool passed;
    double figure;  // seconds, degrees, a share, a count, map units, by criterion
    double seconds; // a share's (on course, the band): the time it is of
    // A second figure where the criterion has one (Criterion::second): the turns flown beside
    // those the right way, the longest leg beside the shortest.
    double second = 0;
    // As the verdict tells it: "intercept angle 20 to 90 degrees", "45 degrees".
    std::string label = {}, told = {};
};

} // namespace judging
