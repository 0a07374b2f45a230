#include "shell/title_bar.h"
namespace shell {
void DrawTitleBar() {}
} // namespace shell
