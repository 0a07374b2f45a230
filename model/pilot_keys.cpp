#include "model/pilot_keys.h"

#include "model/altitude.h"
#include "model/state.h"
#include "platform/input/keyboard.h"

namespace model {

void ReadPilotKey() {
    keyRead = -1;
    if (!KeyPressed()) return;
    // An extended key arrives as 0 and then its scan code; each is matched on its own pass.
    ApplyPilotKey(ReadKey());
}

void ApplyPilotKey(uint8_t code) {
    keyRead = code;
    // Standing still, the aircraft flies nothing: the drill moves its cross by these keys.
    if (aircraftStill && code != 27 && code != '+' && code != '=' && code != '-') return;
    switch (code) {
    case 32:
    case 48: speed = 0; break;
    case 56: speed = speed + 0.01; break;
    case 50: speed = speed - 0.01; break;
    case 53: turnRate = 0; break;
    case 52: turnRate = turnRate - 0.1; break;
    case 54: turnRate = turnRate + 0.1; break;
    case 45:
        obsCourse = obsCourse - 2;
        if (obsCourse < 1) obsCourse = obsCourse + 360;
        break;
    case 43:
    case 61:
        obsCourse = obsCourse + 2;
        if (obsCourse > 360) obsCourse = obsCourse - 360;
        break;
    case 57: ClimbFaster(); break;
    case 51: DescendFaster(); break;
    case 55: LevelOff(); break;
    case 27: quitRequested = true; break;
    default: break;
    }
}

} // namespace model
