#pragma once

namespace model {

// The VOR receiver flown. Both show today's indication near the station (NAV) and inside the
// two 11-degree windows; outside both the classic one holds its last needle and flag, so the
// flag depends on the way the OBS was turned, while the standard one pegs the needle at full
// scale with the flag of the nearer side (FROM or TO), and NAV within 2 degrees of abeam.
enum class VorReceiver { Classic, Standard };
inline VorReceiver vorReceiver = VorReceiver::Classic;

// relativeBearing from radial and heading (the ADF).
void ComputeRelativeBearing();
// toFromFlag and cdiDeflection from distance, radial and obsCourse (the VOR), as the
// receiver flown shows them.
void ComputeVorIndication();

// The flag and needle just after leaving the window the aircraft is nearer, FROM or TO: the
// needle pegged at full scale on the side the course lies. For a flight that starts outside
// both windows.
struct VorReading {
    char toFromFlag;
    double cdiDeflection;
};
VorReading NearerWindowLeft(double radial, double obsCourse);

} // namespace model
