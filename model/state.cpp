#include "model/state.h"

#include "model/altitude.h"
#include "model/map_marks.h"
#include "model/radio.h"
#include "model/wind.h"

namespace model {

void InitSimulation() {
    stationX = 0;
    stationY = 0;
    aircraftX = 50;
    aircraftY = 0;
    stepX = 0;
    stepY = 0;
    // No vertical dimension until a start gives an altitude (StartAltitude).
    SwitchOffAltitude();
    heading = 270;
    turnRate = 0;
    speed = 0;
    distance = 0;
    radial = 0;
    relativeBearing = 0;
    obsCourse = 90;
    cdiDeflection = 0;
    toFromFlag = 'f';
    quitRequested = false;
    aircraftStill = false;
    mapMarks = {};
    mapSymbolScale = 0.6 / 1024;
    keyRead = -1;
    // Calm air and the classic receiver, until the flight's own are set (SetWind, vorReceiver).
    windBlowing = false;
    windX = windY = 0;
    vorReceiver = VorReceiver::Classic;
    // aspectRatio belongs to the graphics mode, set on the title screen: left as it is.
}

} // namespace model
