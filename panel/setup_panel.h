#pragma once

namespace panel {

// Clears the screen, computes the layout and draws the static faces; leaves XOR mode set.
void SetUpPanel();

} // namespace panel
