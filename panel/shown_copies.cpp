#include "panel/shown_copies.h"
namespace panel {
void ResetShownCopies() {}
} // namespace panel
