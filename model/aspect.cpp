#include "model/aspect.h"
namespace model {
void ComputeAspectRatio() {}
} // namespace model
