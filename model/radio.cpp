#include "model/radio.h"

#include "model/state.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace model {

namespace {

// Brings a difference of two bearings into -180 to 180.
double AroundTheCircle(double d) {
    if (d > 180)
        d = d - 360;
    else if (d < -180)
        d = d + 360;
    return d;
}

// Brings a difference of bearings, as radial, radial + 180 and the OBS course give them (less
// than 540 either way), into (-180, 180].
double HalfOpen(double d) {
    if (d > 180)
        d = d - 360;
    else if (d <= -180)
        d = d + 360;
    return d;
}

double Sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// The needle pegged at full scale outside the FROM window (e = radial - obsCourse) and the TO
// window (f = radial + 180 - obsCourse), on the side the course lies.
double PeggedFrom(double e) {
    return (180 + 11 * Sign(e)) * 9;
}
double PeggedTo(double f) {
    return (180 - 11 * Sign(f)) * 9;
}

// What the latest indication was worked out from and came to, bit for bit, and by which
// receiver.
struct VorIndication {
    uint64_t distance, radial, obsCourse, cdiDeflection;
    char toFromFlag;
    uint8_t receiver; // 1 + the receiver; 0 until the first indication
};
VorIndication lastVor = {};

VorIndication Now() {
    return {std::bit_cast<uint64_t>(distance),
            std::bit_cast<uint64_t>(radial),
            std::bit_cast<uint64_t>(obsCourse),
            std::bit_cast<uint64_t>(cdiDeflection),
            toFromFlag,
            uint8_t(1 + int(vorReceiver))};
}

// The indication both receivers show: NAV near the station, needle and flag inside the two
// windows. False when the aircraft is outside both windows, where nothing was set.
bool NearOrInAWindow() {
    // Too close to the station to tell: the needle stays where it was.
    if (distance <= 20) {
        toFromFlag = 'n';
        return true;
    }
    bool inWindow = false;
    const double d = AroundTheCircle(obsCourse - radial);
    if (-11 <= d && d <= 11) {
        cdiDeflection = (radial - obsCourse + 180) * 9;
        toFromFlag = 'f';
        inWindow = true;
    }
    const double e = AroundTheCircle(obsCourse - (radial + 180));
    if (-11 <= e && e <= 11) {
        cdiDeflection = (obsCourse - radial) * 9;
        toFromFlag = 't';
        inWindow = true;
    }
    return inWindow;
}

void WorkOutVorIndication() {
    if (NearOrInAWindow()) return;
    // Off both windows the classic receiver keeps its last indication.
    if (vorReceiver == VorReceiver::Classic) return;
    const double e = HalfOpen(radial - obsCourse);
    if (std::fabs(e) < 88) {
        toFromFlag = 'f';
        cdiDeflection = PeggedFrom(e);
    } else if (std::fabs(e) > 92) {
        toFromFlag = 't';
        cdiDeflection = PeggedTo(HalfOpen(radial + 180 - obsCourse));
    } else {
        toFromFlag = 'n'; // abeam: neither side; the needle stays
    }
}

} // namespace

void ComputeRelativeBearing() {
    relativeBearing = radial - heading - 180;
    if (relativeBearing < 0) relativeBearing = relativeBearing + 360;
    if (relativeBearing > 360) relativeBearing = relativeBearing - 360;
}

void ComputeVorIndication() {
    // The indication depends on its inputs and on itself (off both windows it stays), and
    // working it out again from the same inputs gives it unchanged: a pass that finds all of
    // them as the latest one left them, on the same receiver, is done.
    const VorIndication now = Now();
    if (now.receiver == lastVor.receiver && now.distance == lastVor.distance &&
        now.radial == lastVor.radial && now.obsCourse == lastVor.obsCourse &&
        now.cdiDeflection == lastVor.cdiDeflection && now.toFromFlag == lastVor.toFromFlag)
        return;
    WorkOutVorIndication();
    lastVor = Now();
}

VorReading NearerWindowLeft(double radial, double obsCourse) {
    const double e = HalfOpen(radial - obsCourse);
    if (std::fabs(e) <= 90) return {'f', PeggedFrom(e)};
    return {'t', PeggedTo(HalfOpen(radial + 180 - obsCourse))};
}

} // namespace model
