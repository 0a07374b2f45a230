#include "model/state.h"

namespace model {

void InitSimulation() {
    stationX = 0;
    stationY = 0;
    aircraftX = 50;
    aircraftY = 0;
    stepX = 0;
    stepY = 0;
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
    mapSymbolScale = 0.6 / 1024;
    keyRead = -1;
    // aspectRatio belongs to the graphics mode, set on the title screen: left as it is.
}

} // namespace model
