#include "platform/console/console.h"
#include "platform/console/cp437.h"
#include "platform/console/text_screen.h"
#include "scratch.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// What the routine writes to standard output when that is a plain file.
std::string StdoutOf(const std::function<void()>& write) {
    const std::string path = Scratch() + "/out";
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    write();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return testing_support::ReadFile(path);
}

} // namespace

TEST(Console, CodesAbove127AreWrittenAsTheirCodePage437Characters) {
    const struct {
        const char* text;
        const char* utf8;
    } cases[] = {
        {" \xFE VGA", " \u25A0 VGA"},
        {"\x80\x81", "\u00C7\u00FC"},
        {"\xB0\xDB\xE0\xF8", "\u2591\u2588\u03B1\u00B0"},
        {"\xFF", "\u00A0"},
        {"plain ~\x7F", "plain ~\x7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(StdoutOf([&] { ConsoleWrite(c.text); }), c.utf8);
    }
    EXPECT_EQ(StdoutOf([] {
                  ConsoleWriteLn("a\xFE");
                  ConsoleWriteLn();
              }),
              "a\u25A0\n\n");
}

TEST(Console, ClearingClearsATerminal) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(terminal, STDOUT_FILENO);
    ClrScr();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(terminal);
    char got[32] = {};
    const ssize_t n = read(master, got, sizeof got);
    close(master);
    EXPECT_EQ(std::string(got, n > 0 ? size_t(n) : 0), "\x1b[2J\x1b[H");
}

TEST(Console, ClearingWritesNothingToAFile) {
    EXPECT_EQ(StdoutOf([] {
                  ConsoleWrite("x");
                  ClrScr();
                  ConsoleWrite("y");
              }),
              "xy");
}

// The text screen a window shows after graphics mode holds what was written since the screen
// was cleared, the PC's codes as they are, a long line going on in the next row (at a word's
// start; a word longer than a row is cut) and the rows moving up past the last.
TEST(Console, KeepsTheTextScreenAPcWouldShow) {
    using namespace platform::console;
    const auto row = [](int r) {
        std::string text;
        for (int c = 0; c < Columns; ++c) text += char(CellAt(c, r));
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    StdoutOf([] {
        ConsoleWriteLn("before the clear");
        ClrScr();
        ConsoleWrite("The VANTOREL");
        ConsoleWriteLn(" \xFE VGA");
        ConsoleWriteLn();
        ConsoleWriteLn(std::string(85, 'x'));
        // The 80th column in "1-minute", written in two pieces; then a break on the spaces.
        ConsoleWrite(
            "  Drill hold, seed 3: hold at the station on the 080 radial, right turns, 1-m");
        ConsoleWriteLn("inute legs; wind 200/15");
        ConsoleWriteLn(std::string(80, 'y') + "  z");
        ConsoleWriteLn("  " + std::string(78, 'w') + "w");
    });
    EXPECT_EQ(row(0), "The VANTOREL \xFE VGA");
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(row(2), std::string(80, 'x'));
    EXPECT_EQ(row(3), "xxxxx");
    EXPECT_EQ(row(4), "  Drill hold, seed 3: hold at the station on the 080 radial, right turns,");
    EXPECT_EQ(row(5), "1-minute legs; wind 200/15");
    EXPECT_EQ(row(6), std::string(80, 'y'));
    EXPECT_EQ(row(7), "z");
    EXPECT_EQ(row(8), "  " + std::string(78, 'w'));
    EXPECT_EQ(row(9), "w");
    EXPECT_EQ(row(10), "");

    const uint64_t before = TextVersion();
    StdoutOf([] {
        for (int i = 0; i < 30; ++i) ConsoleWriteLn("line " + std::to_string(i));
    });
    EXPECT_NE(TextVersion(), before);
    EXPECT_EQ(row(0), "line 6");
    EXPECT_EQ(row(23), "line 29");
    EXPECT_EQ(row(24), "");
}

// Text for the PC's fonts: UTF-8 in code page 437, what it lacks as what a reader takes for it.
TEST(Console, UnicodeTextBecomesThePcsCharacters) {
    const struct {
        const char* text;
        std::string codes;
    } cases[] = {
        {"replay 0:38 of 1:00 \u00d74", "replay 0:38 of 1:00 x4"},
        {"8.25\u00b0 \u00b12 \u00e9t\u00e9 \u03c0", "8.25\xF8 \xF1"
                                                    "2 \x82t\x82 \xE3"},
        {"a \u2014 b \u2212"
         "1 \u2018q\u2019 \u201cq\u201d",
         "a - b -1 'q' \"q\""},
        {"\u20ac \U0001F600 tab\there", "? ? tab?here"},
        {"\xC3 \xFF \xE2\x80 \xC0\xAF", "? ? ?? ??"}, // broken: a ? for each byte that begins none
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Cp437FromUtf8(c.text), c.codes) << c.text;
}
