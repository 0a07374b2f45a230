#include "model/drill.h"

#include "model/altitude.h"
#include "model/radio.h"
#include "model/state.h"

namespace model {

void ApplyDrillStart(const DrillStart& start) {
    aircraftX = start.x;
    aircraftY = start.y;
    heading = start.heading;
    speed = start.speed;
    obsCourse = start.obsCourse;
    ShowVorAsAtAStart();
    if (start.altitude > 0) StartAltitude(start.altitude);
}

void ShowVorAsAtAStart() {
    // Outside both windows the VOR would show the needle's start value, a stub no flight
    // shows, or what it showed somewhere else; it shows instead what it showed on leaving the
    // nearer window: pegged on the side the course lies, with that window's flag. Inside a
    // window the first indication replaces it.
    const VorReading left = NearerWindowLeft(BearingOf(aircraftX, aircraftY), obsCourse);
    toFromFlag = left.toFromFlag;
    cdiDeflection = left.cdiDeflection;
}

} // namespace model
