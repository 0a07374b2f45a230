#pragma once
// The numbers of an approach to the station (approach_procedure.h): what its task names and its
// record and its drill's start hold.

namespace model {

enum class ApproachEntry { Vectors, FullProcedure };

struct Approach {
    int finalCourse = 0;    // inbound to the station, compass: 260 or 270
    int fafTenths = 0;      // the FAF's DME distance, tenths of a nautical mile
    int fafAltitude = 0;    // feet: the FAF crossed at it
    int mda = 0;            // feet
    int missedAltitude = 0; // feet: the missed approach levels at it
    ApproachEntry entry = ApproachEntry::Vectors;
    // The full procedure: over the station at the initial altitude, outbound to the DME distance
    // of the procedure turn, the turn on the side of the outbound course (-1 left, +1 right).
    int initialAltitude = 0;
    int turnTenths = 0;
    int turnSide = 0;
    bool operator==(const Approach&) const = default;
};

// The radial the final course lies on, east of the station: its reciprocal.
inline int FinalRadial(const Approach& a) {
    return a.finalCourse - 180;
}
inline double FafDistance(const Approach& a) {
    return a.fafTenths * 20.0;
}

} // namespace model
