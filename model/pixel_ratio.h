#pragma once

namespace model {

// aspectRatio = xasp / yasp of the graphics mode in force.
void ComputeAspectRatio();

} // namespace model
