#pragma once
// The text console: standard output, UTF-8. Codes above 127 are written as their code page
// 437 characters.

#include <string_view>

void ClrScr(); // clears a terminal; writes nothing to a pipe or a file
void ConsoleWrite(std::string_view text);
void ConsoleWriteLn(std::string_view text = {});

// From now on the console's text goes to standard error: standard output carries other data
// (the flight log written there).
void ConsoleToStandardError();
