#include "shell/start_graphics.h"

#include "panel/layout.h"
#include "platform/console/console.h"
#include "platform/screen/graphics.h"

namespace shell {

bool StartGraphics() {
    // A failed registration is reported by one word and start-up goes on: without its
    // driver the mode is simply not entered, and the first drawing says so.
    if (RegisterBGIdriver(EgaVgaDriver) < 0) ConsoleWrite("EGA/VGA");
    if (RegisterBGIdriver(HercDriver) < 0) ConsoleWrite("Herc");
    if (RegisterBGIfont(SmallFont) < 0) ConsoleWrite("Small");

    bool supported = true;
    DetectGraph(graphDriver, graphMode);
    switch (graphDriver) {
    case VGA:
        graphMode = VGAHi;
        panel::adapterCode = 'v';
        break;
    case EGA:
        graphMode = EGAHi;
        panel::adapterCode = 'e';
        break;
    case HercMono:
        graphMode = HercMonoHi;
        panel::adapterCode = 'h';
        break;
    default: supported = false; break;
    }

    if (supported) InitGraph(graphDriver, graphMode, "");
    return supported;
}

} // namespace shell
