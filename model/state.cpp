#include "model/state.h"
namespace model {
void InitSimulation() {
    quitRequested = false;
}
} // namespace model
