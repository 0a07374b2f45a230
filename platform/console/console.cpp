// The text console on standard output (or standard error), in UTF-8: the PC's characters
// above 127 are written as the Unicode characters code page 437 shows for them. The text
// screen keeps what was written, for a window to show after graphics mode.
#include "platform/console/console.h"

#include "platform/console/cp437.h"
#include "platform/console/text_screen.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::FILE* console = stdout;

} // namespace

void ConsoleToStandardError() {
    std::fflush(console);
    console = stderr;
}

void ClrScr() {
    platform::console::ClearKept();
    // Only a terminal has a screen to clear; a pipe or a file gets nothing.
    std::fflush(console);
    if (isatty(fileno(console))) std::fputs("\x1b[2J\x1b[H", console);
}

void ConsoleWrite(std::string_view text) {
    platform::console::KeepText(text.data(), text.size());
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 128) {
            out += c;
            continue;
        }
        // Every code page 437 character lies in the Basic Multilingual Plane below U+FFFF.
        const char16_t u = platform::Cp437ToUnicode[code];
        if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
        }
        out += char(0x80 | (u & 0x3F));
    }
    std::fwrite(out.data(), 1, out.size(), console);
}

void ConsoleWriteLn(std::string_view text) {
    ConsoleWrite(text);
    platform::console::KeepLineEnd();
    std::fputc('\n', console);
}
