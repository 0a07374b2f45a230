#pragma once

namespace panel {

void UpdateDmeReadout();
void UpdateObsReadout();

} // namespace panel
