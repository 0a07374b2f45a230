#include "shell/start_graphics.h"
#include "panel/layout.h"
#include "platform/graphics.h"
namespace shell {
bool StartGraphics() {
    DetectGraph(graphDriver, graphMode);
    InitGraph(graphDriver, graphMode, "");
    return true;
}
} // namespace shell
