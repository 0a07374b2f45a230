/*
 * Declares the console notices and the writer for scrambled lines.
 */
#pragma once

#include <string_view>

namespace shell {

void WriteClosingNotice();
void WriteUnsupportedNotice();
void WriteScrambledLine(std::string_view stored);

} // namespace shell
