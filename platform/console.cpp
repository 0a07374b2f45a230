/*
 * Sends console text unchanged to standard output; clearing does nothing.
 */
#include "platform/console.h"
#include <cstdio>
void ClrScr() {}
void ConsoleWrite(std::string_view t) {
    std::fwrite(t.data(), 1, t.size(), stdout);
}
void ConsoleWriteLn(std::string_view t) {
    ConsoleWrite(t), ConsoleWrite("\n");
}
