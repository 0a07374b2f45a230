#include "panel/readouts.h"
namespace panel {
void UpdateDmeReadout() {}
void UpdateObsReadout() {}
} // namespace panel
