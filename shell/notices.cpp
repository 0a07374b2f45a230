#include "shell/notices.h"
namespace shell {
void WriteClosingNotice() {}
void WriteUnsupportedNotice() {}
void WriteScrambledLine(std::string_view) {}
} // namespace shell
