#include "model/radio.h"

#include "model/state.h"

#include <bit>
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

// What the latest indication was worked out from and came to, bit for bit.
struct VorIndication {
    uint64_t distance, radial, obsCourse, cdiDeflection;
    char toFromFlag;
    bool known; // false until the first indication
};
VorIndication lastVor = {};

VorIndication Now() {
    return {std::bit_cast<uint64_t>(distance),
            std::bit_cast<uint64_t>(radial),
            std::bit_cast<uint64_t>(obsCourse),
            std::bit_cast<uint64_t>(cdiDeflection),
            toFromFlag,
            true};
}

void WorkOutVorIndication() {
    // Too close to the station to tell: the needle stays where it was.
    if (distance <= 20) {
        toFromFlag = 'n';
        return;
    }
    const double d = AroundTheCircle(obsCourse - radial);
    if (-11 <= d && d <= 11) {
        cdiDeflection = (radial - obsCourse + 180) * 9;
        toFromFlag = 'f';
    }
    const double e = AroundTheCircle(obsCourse - (radial + 180));
    if (-11 <= e && e <= 11) {
        cdiDeflection = (obsCourse - radial) * 9;
        toFromFlag = 't';
    }
    // Off both windows: the flag and the needle keep their last indication.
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
    // them as the latest one left them is done.
    const VorIndication now = Now();
    if (lastVor.known && now.distance == lastVor.distance && now.radial == lastVor.radial &&
        now.obsCourse == lastVor.obsCourse && now.cdiDeflection == lastVor.cdiDeflection &&
        now.toFromFlag == lastVor.toFromFlag)
        return;
    WorkOutVorIndication();
    lastVor = Now();
}

} // namespace model
