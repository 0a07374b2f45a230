#include "model/radio.h"

#include "model/state.h"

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

} // namespace

void ComputeRelativeBearing() {
    relativeBearing = radial - heading - 180;
    if (relativeBearing < 0) relativeBearing = relativeBearing + 360;
    if (relativeBearing > 360) relativeBearing = relativeBearing - 360;
}

void ComputeVorIndication() {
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

} // namespace model
