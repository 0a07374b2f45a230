#pragma once

namespace shell {

// The product line with the adapter tag, drawn once in green between map and instruments.
void DrawTitleBar();

} // namespace shell
