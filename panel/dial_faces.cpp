#include "panel/dial_faces.h"
namespace panel {
int DiTickPhase(double) {
    return 0;
}
void DrawStaticFaces() {}
} // namespace panel
