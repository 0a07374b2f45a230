#include "model/pilot_keys.h"
#include "model/state.h"
#include "platform/keyboard.h"
namespace model {
void ReadPilotKey() {
    if (KeyPressed() && ReadKey() == 27) quitRequested = true;
}
} // namespace model
